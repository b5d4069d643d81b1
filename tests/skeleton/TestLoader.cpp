/*
 * Stands in for real artwork: a slot whose name starts with "_text-" gets a text box, any other a
 * plain quad sized from its attachment. Text boxes are also registered in the skeleton's textboxes
 * under their tag.
 */
#include "TestLoader.h"

#include "engine/scene/Font.h"

std::shared_ptr<spine::SlotDrawable> TestLoader::createImage(const spine::RegionAttachment& attachment,
                                                             spine::Slot& slot, spine::Skeleton& skeleton) {
    ++asked;
    // A refused name still counts in asked, but not in created.
    if (failing.count(attachment.name)) return nullptr;
    ++created;
    double w = attachment.width;
    double h = attachment.height;
    if (slot.name.rfind("_text-", 0) == 0) {
        auto box = std::make_shared<engine::TextBox>();
        box->setRect(-w / 2, -h / 2, w, h);
        box->setPiv(w / 2, h / 2);
        // The tag runs to the next dash: "_text-NAME-1" gives "NAME". Without a second dash the
        // length is oversized and substr stops at the end of the name.
        std::string tag = slot.name.substr(6, slot.name.find('-', 6) - 6);
        auto text = skeleton.options.strings.find(tag);
        box->setString(text == skeleton.options.strings.end() ? tag : text->second);
        if (skeleton.options.font) box->setFont(std::make_shared<engine::Font>(*skeleton.options.font));
        box->setTextSize(1.35 * h);
        skeleton.textboxes[tag] = box;
        return spine::SlotDrawable::text(box);
    }
    auto deck = std::make_shared<engine::QuadDeck>();
    deck->setRect(0, h, w, 0);
    auto prop = std::make_shared<engine::Prop>();
    prop->setDeck(deck);
    prop->setPiv(w / 2, h / 2);
    return spine::SlotDrawable::image(prop);
}
