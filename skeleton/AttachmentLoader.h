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
//  - for an image slot, return SlotDrawable::image(prop): an engine::Prop showing the image's
//    deck on the rectangle (0, h, w, 0); for a text slot, return SlotDrawable::text(box): an
//    engine::TextBox with font, alignments, text size, rectangle and string set; in both cases
//    with the pivot at (w/2, h/2) (w, h: the attachment's width and height);
//  - for a text slot, store the text box in skeleton.textboxes under its tag;
//  - return nullptr or FAILED when no drawable can be made (the skeleton reports it once);
//  - read the caller's options from skeleton.options (strings, offsets, text_size, font,
//    attachmentOverride, ignoreText).
// The skeleton does the rest for every loader: bone and text nodes, priority, attachmentName,
// actions from options.actions, the slot's colorChromaOverride from options.colorOverride,
// props, propsBySlot, hideSlots, and insertion into the skeleton's layer (inserting it there
// in the loader as well is harmless).
//
// Building a skeleton (spineSkeleton): SkeletonJson reader(loader) with reader.scale set, then
// make_shared<Skeleton>(data) and set skeletonData, flipX false, flipY true, cacheKey, loader
// and options once; on every call (also from the pool) set priority, animationCache and
// cachePerSecond, debugBones and debugLayer, addToLayer(layer), setToBindPose(), and
// rootTarget.actions from options.actions["all"].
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
