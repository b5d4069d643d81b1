#pragma once
#include <memory>
#include <string>

#include "engine/scene/Prop.h"
#include "engine/scene/TextBox.h"
#include "engine/scene/Transform.h"
#include "skeleton/TouchTarget.h"

namespace spine {

// What one attachment looks like on screen: an image prop or, for text slots, a text box.
// Made once by the attachment loader, then posed by the skeleton every frame.
//
// Node chain: skeleton root node -> bone node -> [text node ->] prop. The skeleton moves the
// bone node to the bone and the prop (or, for text, the text node) to the attachment's place.
class SlotDrawable : public TouchTarget {
public:
    static std::shared_ptr<SlotDrawable> image(std::shared_ptr<engine::Prop> prop);
    static std::shared_ptr<SlotDrawable> text(std::shared_ptr<engine::TextBox> textbox);

    // The drawn prop; for text slots the same object as textbox.
    std::shared_ptr<engine::Prop> prop;
    std::shared_ptr<engine::TextBox> textbox;
    std::shared_ptr<engine::Transform> boneNode;
    std::shared_ptr<engine::Transform> textNode;
    std::string attachmentName;
    const std::string* slotName = nullptr;  // of the skeleton's slot that shows it
    bool isTextbox = false;
    // Set by game code to take over the colour or the scale; cleared to give it back.
    bool colorOverride = false;
    bool sclOverride = false;
};

}  // namespace spine
