#pragma once
#include <memory>
#include <string>

namespace spine {

class RegionAttachment;
class Skeleton;
class Slot;
class SlotDrawable;

// Makes attachments while a skeleton file is read, and their drawables when a skeleton first
// shows them. The base class makes region attachments and no drawables.
//
// For the asset service's loader (a subclass), createImage(attachment, slot, skeleton) must:
//  - return SlotDrawable::image(prop) for an image slot: an engine::Prop with the image's deck
//    on the rectangle (0, h, w, 0), or SlotDrawable::text(textbox) for a text slot, a
//    engine::TextBox with font, alignment, size, rectangle and string set, and in both cases
//    the pivot at (w/2, h/2) (w, h: attachment width and height);
//  - for a text slot, store the text box in skeleton.textboxes under its tag;
//  - return nullptr or FAILED when no drawable can be made (the skeleton reports it once).
// It reads the caller's options from skeleton.options. The skeleton itself does the rest:
// bone and text nodes, priority, attachmentName, actions from options.actions, the slot's
// colorChromaOverride from options.colorOverride, props, propsBySlot, hideSlots and
// insertion into skeleton's layer. The loader must not insert the prop into a layer itself
// unless it has a layer of its own.
class AttachmentLoader {
public:
    static constexpr const char* ATTACHMENT_REGION = "region";
    // Remembered for an attachment whose drawable could not be made; never tried again.
    static const std::shared_ptr<SlotDrawable> FAILED;

    virtual ~AttachmentLoader() = default;

    // A new region attachment of that name; any other type raises an error.
    virtual std::shared_ptr<RegionAttachment> newAttachment(const std::string& type, const std::string& name);
    virtual std::shared_ptr<SlotDrawable> createImage(const RegionAttachment& attachment, Slot& slot,
                                                      Skeleton& skeleton);
};

}  // namespace spine
