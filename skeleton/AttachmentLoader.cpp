/*
 * Provides the default loader behaviour: region attachments are created, other types raise an
 * error, and every request for a drawable is answered with FAILED.
 */
#include "skeleton/AttachmentLoader.h"

#include "skeleton/RegionAttachment.h"
#include "skeleton/SkeletonError.h"
#include "skeleton/SlotDrawable.h"

namespace spine {

// A single shared object, so a failure can be recognised by comparing pointers.
const std::shared_ptr<SlotDrawable> AttachmentLoader::FAILED = std::make_shared<SlotDrawable>();

std::shared_ptr<RegionAttachment> AttachmentLoader::newAttachment(const std::string& type, const std::string& name) {
    if (type == ATTACHMENT_REGION) return std::make_shared<RegionAttachment>(name);
    throw SkeletonError("Unknown attachment type: " + type + " (" + name + ")");
}

std::shared_ptr<SlotDrawable> AttachmentLoader::createImage(const RegionAttachment&, Slot&, Skeleton&) {
    return FAILED;
}

}  // namespace spine
