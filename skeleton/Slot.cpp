/*
 * Keeps a live slot's colour and current attachment, hiding the old drawable when the attachment
 * changes.
 */
#include "skeleton/Slot.h"

#include "skeleton/Skeleton.h"
#include "skeleton/SlotData.h"

namespace spine {

Slot::Slot(const SlotData& data, Skeleton& skeleton, Bone& bone)
    : data(data), skeleton(skeleton), bone(bone), name(data.name) {
    // May call skeleton.getAttachment, so the skeleton must already be able to answer lookups.
    setToBindPose();
}

void Slot::setColor(double red, double green, double blue, double alpha) {
    r = red;
    g = green;
    b = blue;
    a = alpha;
}

void Slot::setAttachment(const RegionAttachment* newAttachment) {
    // Setting the same attachment again must not hide it.
    if (attachment && attachment != newAttachment) {
        auto drawable = skeleton.drawableFor(attachment);
        if (drawable && drawable != AttachmentLoader::FAILED) drawable->prop->setVisible(false);
    }
    attachment = newAttachment;
}

void Slot::setToBindPose() {
    setColor(data.r, data.g, data.b, data.a);
    setAttachment(data.attachmentName ? skeleton.getAttachment(name, *data.attachmentName) : nullptr);
}

}  // namespace spine
