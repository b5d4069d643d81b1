/*
 * Builds image and text drawables, leaving the nodes and attachment name for others to fill in.
 */
#include "skeleton/SlotDrawable.h"

namespace spine {

std::shared_ptr<SlotDrawable> SlotDrawable::image(std::shared_ptr<engine::Prop> prop) {
    auto drawable = std::make_shared<SlotDrawable>();
    drawable->prop = std::move(prop);
    return drawable;
}

std::shared_ptr<SlotDrawable> SlotDrawable::text(std::shared_ptr<engine::TextBox> textbox) {
    auto drawable = std::make_shared<SlotDrawable>();
    // Copied here, since the move on the next line empties the parameter.
    drawable->prop = textbox;
    drawable->textbox = std::move(textbox);
    drawable->isTextbox = true;
    return drawable;
}

}  // namespace spine
