/*
 * Builds live bones and slots from shared skeleton data and turns their pose into scene props on
 * each update. Bones are updated first, then the slots in draw order; a slot's drawable is
 * requested from the loader when its attachment is first shown, wired into the scene and cached,
 * failures included. The cached drawables also serve touch handling, which maps props hit in the
 * layer back to their actions. Animations must therefore have changed the bones and slots before
 * updateWorldTransform runs.
 */
#include "skeleton/Skeleton.h"

#include <algorithm>
#include <cstdio>

#include "skeleton/SkeletonError.h"

namespace spine {

Skeleton::Skeleton(std::shared_ptr<SkeletonData> skeletonData)
    : data(std::move(skeletonData)), prop(std::make_shared<engine::Transform>()) {
    if (!data) throw SkeletonError("Skeleton needs skeletonData");
    // Bones and slots point at each other; the lists are sized once so addresses hold.
    bones.reserve(data->bones().size());
    // Looking up a parent with at() throws unless it was listed before its children. The same
    // order lets updateWorldTransform finish in a single pass over the bones.
    std::unordered_map<const BoneData*, Bone*> boneOf;
    for (const auto& boneData : data->bones()) {
        Bone* parent = boneData->parent ? boneOf.at(boneData->parent) : nullptr;
        bones.emplace_back(*boneData, parent);
        boneOf[boneData.get()] = &bones.back();
    }
    slots.reserve(data->slots().size());
    for (const auto& slotData : data->slots()) {
        slots.emplace_back(*slotData, *this, *boneOf.at(&slotData->boneData));
        drawOrder.push_back(&slots.back());
    }
}

void Skeleton::updateWorldTransform() {
    for (Bone& bone : bones) bone.updateWorldTransform(flipX, flipY);
    for (size_t i = 0; i < drawOrder.size(); ++i) {
        Slot& slot = *drawOrder[i];
        if (!slot.attachment) continue;
        // Draw positions count from 1 and matter only when the drawable is first made.
        SlotDrawable* drawable = _drawableFor(slot, static_cast<int>(i) + 1);
        if (drawable) _pose(*drawable, slot);
    }
    if (debugBones) _drawBones();
}

SlotDrawable* Skeleton::_drawableFor(Slot& slot, int drawIndex) {
    const RegionAttachment* attachment = slot.attachment;
    // The slot remembers its last result, null for a failure included, so an unchanged attachment
    // costs no map lookup.
    if (attachment == slot._posedAttachment) return slot._posedDrawable;
    SlotDrawable* result = nullptr;
    auto found = images.find(attachment);
    if (found != images.end()) {
        result = found->second == AttachmentLoader::FAILED ? nullptr : found->second.get();
    } else {
        auto drawable = data->attachmentLoader->createImage(*attachment, slot, *this);
        if (!drawable || drawable == AttachmentLoader::FAILED) {
            std::fprintf(stderr, "Error creating image: %s\n", attachment->name.c_str());
            // Storing the marker keeps later updates from calling the loader and printing the
            // error again for this attachment.
            images[attachment] = AttachmentLoader::FAILED;
        } else {
            _adopt(drawable, *attachment, slot, drawIndex);
            result = drawable.get();
        }
    }
    slot._posedAttachment = attachment;
    slot._posedDrawable = result;
    return result;
}

void Skeleton::_adopt(const std::shared_ptr<SlotDrawable>& drawable, const RegionAttachment& attachment, Slot& slot,
                      int drawIndex) {
    // The chain is skeleton prop, bone node, then the image prop. A text box gets one more node in
    // between, which takes the attachment's offset, rotation and scale so that the box's own
    // transform is left alone.
    drawable->boneNode = std::make_shared<engine::Transform>();
    drawable->boneNode->setParent(prop);
    if (drawable->isTextbox) {
        drawable->textNode = std::make_shared<engine::Transform>();
        drawable->textNode->setParent(drawable->boneNode);
        drawable->prop->setParent(drawable->textNode);
    } else {
        drawable->prop->setParent(drawable->boneNode);
    }
    // Position 3 with a skeleton priority of 100 gives 103.
    drawable->prop->setPriority(drawIndex + priority);
    drawable->attachmentName = attachment.name;
    drawable->slotName = &slot.name;
    images[&attachment] = drawable;

    auto actions = options.actions.find(slot.name);
    if (actions != options.actions.end()) drawable->actions = actions->second;
    // Without a live layer the prop is merely kept in props, and addToLayer inserts it later.
    if (auto target = layer.lock()) target->insertProp(drawable->prop);
    auto chroma = options.colorOverride.find(slot.name);
    if (chroma != options.colorOverride.end()) slot.colorChromaOverride = chroma->second;
    props.push_back(drawable);
    // Holds the newest drawable made for the slot, while props keeps them all.
    propsBySlot[slot.name] = drawable;
    _byProp[drawable->prop.get()] = drawable;
    if (std::find(hideSlots.begin(), hideSlots.end(), slot.name) != hideSlots.end()) {
        // The flag makes _pose return before it sets a colour, so this transparent black persists.
        // hideSlots is consulted only here, when the drawable is made.
        drawable->colorOverride = true;
        drawable->prop->setColor(0, 0, 0, 0);
    }
}

void Skeleton::_pose(SlotDrawable& drawable, Slot& slot) {
    engine::Prop& shown = *drawable.prop;
    // A fully transparent slot skips the rest; its transforms are refreshed once alpha is nonzero
    // again.
    if (slot.a == 0) {
        shown.setVisible(false);
        return;
    }
    shown.setVisible(true);
    if (slot.data.additive) shown.setBlendMode(engine::BlendMode::ADD);

    const Bone& bone = slot.bone;
    engine::Transform& boneNode = *drawable.boneNode;
    // The node's y axis is mirrored, and the image's y offset and rotation below are negated to
    // match. An attachment y of 5 becomes -5, and a bone scale of 1, applied as -1, turns it back
    // into 5.
    boneNode.setLoc(bone.worldX, -bone.worldY);
    boneNode.setRot(bone.worldRotation);
    boneNode.setScl(bone.worldScaleX, -bone.worldScaleY);

    const RegionAttachment& attachment = *slot.attachment;
    engine::Transform& image = drawable.isTextbox ? *drawable.textNode : shown;
    image.setLoc(attachment.x, -attachment.y);
    image.setRot(-attachment.rotation);
    if (!drawable.sclOverride) image.setScl(attachment.scaleX, attachment.scaleY);

    // The override is written into the slot itself, even when the drawable's colour is left alone
    // below; alpha still comes from the slot.
    if (slot.colorChromaOverride) {
        slot.r = slot.colorChromaOverride->r;
        slot.g = slot.colorChromaOverride->g;
        slot.b = slot.colorChromaOverride->b;
    }
    if (drawable.colorOverride) return;
    float r = static_cast<float>(slot.r / 255);
    float g = static_cast<float>(slot.g / 255);
    float b = static_cast<float>(slot.b / 255);
    float a = static_cast<float>(slot.a / 255);
    // Images get colour premultiplied by alpha, text boxes get it straight. Red 255 with alpha 51
    // gives red 0.2 for an image and 1 for text, both with alpha 0.2.
    if (drawable.isTextbox)
        shown.setColor(r, g, b, a);
    else
        shown.setColor(r * a, g * a, b * a, a);
}

void Skeleton::_drawBones() {
    auto target = debugLayer.lock();
    // The pictures are built once, as the bone count is fixed after construction, and go into
    // whichever debug layer is live at that moment.
    if (_boneLines.size() != bones.size()) {
        _boneLines.clear();
        _boneCircles.clear();
        for (const Bone& bone : bones) {
            double length = bone.data.length;
            auto line = std::make_unique<Graphics>(length, 1, target.get());
            line->setPenColor(1, 0, 0).drawLine(0, 0, length, 1);
            auto circle = std::make_unique<Graphics>(6, 6, target.get());
            circle->setPenColor(0, 1, 0).fillCircle();
            _boneLines.push_back(std::move(line));
            _boneCircles.push_back(std::move(circle));
        }
    }
    // These props are not children of the skeleton's prop, so its location is added by hand.
    engine::Vec2 root = prop->loc();
    for (size_t i = 0; i < bones.size(); ++i) {
        const Bone& bone = bones[i];
        double x = bone.worldX + root.x;
        double y = -bone.worldY + root.y;
        double rotation = bone.worldRotation;
        double sx = 1;
        double sy = 1;
        // Each flip reverses the sense of rotation, and two cancel out. With flipY alone, a world
        // rotation of 30 becomes -30 here and is set as 30, with a y scale of -1.
        if (flipX) {
            sx = -1;
            rotation = -rotation;
        }
        if (flipY) {
            sy = -1;
            rotation = -rotation;
        }
        engine::Prop& line = *_boneLines[i]->prop;
        line.setScl(sx, sy);
        line.setLoc(x, y);
        line.setRot(-rotation);
        // The circle is 6 wide, so shifting by its radius of 3 centres it on the joint.
        _boneCircles[i]->prop->setLoc(x - 3, y - 3);
    }
}

void Skeleton::setToBindPose() {
    setBonesToBindPose();
    setSlotsToBindPose();
}

void Skeleton::setBonesToBindPose() {
    for (Bone& bone : bones) bone.setToBindPose();
}

void Skeleton::setSlotsToBindPose() {
    for (Slot& slot : slots) slot.setToBindPose();
}

Bone& Skeleton::getRootBone() {
    if (bones.empty()) throw SkeletonError("Skeleton has no bones");
    return bones.front();
}

Slot* Skeleton::findSlot(const std::string& name) {
    for (Slot& slot : slots)
        if (slot.name == name) return &slot;
    return nullptr;
}

void Skeleton::setSkin(const std::optional<std::string>& name) {
    // Clearing the skin leaves the slots' current attachments in place.
    if (!name) {
        skin = nullptr;
        return;
    }
    const Skin* newSkin = data->findSkin(*name);
    // Thrown before anything has changed, so the old skin stays in force.
    if (!newSkin) throw SkeletonError("Skin not found: " + *name);
    if (skin) {
        for (const auto& [entryKey, entry] : skin->attachments) {
            const RegionAttachment* attachment = newSkin->getAttachment(entry.slotIndex, entry.key);
            // Slot indices count from 1, so index 1 is slots[0]; entries outside the list are
            // ignored.
            if (attachment && entry.slotIndex >= 1 && entry.slotIndex <= static_cast<int>(slots.size()))
                slots[entry.slotIndex - 1].setAttachment(attachment);
        }
    }
    skin = newSkin;
}

const RegionAttachment* Skeleton::getAttachment(const std::string& slotName, const std::string& key) const {
    int slotIndex = data->findSlotIndex(slotName);
    if (slotIndex < 0) throw SkeletonError("Slot not found: " + slotName);
    // The default skin is asked first, so its entry wins over one with the same slot and key in
    // the current skin. Null means neither has it.
    if (data->defaultSkin) {
        if (const RegionAttachment* attachment = data->defaultSkin->getAttachment(slotIndex, key)) return attachment;
    }
    return skin ? skin->getAttachment(slotIndex, key) : nullptr;
}

void Skeleton::setAttachment(const std::string& slotName, const std::string& key) {
    Slot* slot = findSlot(slotName);
    if (!slot) throw SkeletonError("Slot not found: " + slotName);
    slot->setAttachment(getAttachment(slotName, key));
}

std::shared_ptr<SlotDrawable> Skeleton::drawableFor(const RegionAttachment* attachment) const {
    auto found = images.find(attachment);
    // Null means no drawable has been requested yet; a failed one comes back as the FAILED marker,
    // which callers must compare against.
    return found == images.end() ? nullptr : found->second;
}

std::vector<std::shared_ptr<SlotDrawable>> Skeleton::propsAtPoint(engine::Vec2 windowPoint) const {
    std::vector<std::shared_ptr<SlotDrawable>> result;
    auto target = layer.lock();
    if (!target) return result;
    for (const auto& hit : target->propsAt(target->wndToWorld(windowPoint))) {
        // The layer may hold props of other owners; those missing from the map are dropped.
        auto found = _byProp.find(hit.get());
        if (found != _byProp.end()) result.push_back(found->second);
    }
    return result;
}

bool Skeleton::handleTouch(const std::shared_ptr<engine::TouchInfo>& touch) {
    auto under = propsAtPoint(touch->getScreenPosition());
    // The first hit with actions takes the touch. The root target is the fallback, and only when
    // some prop of this skeleton was hit.
    for (const auto& drawable : under)
        if (drawable->actions) return handlePropTouch(*drawable, touch);
    if (rootTarget.actions && !under.empty()) return handlePropTouch(rootTarget, touch);
    return false;
}

bool Skeleton::handlePropTouch(TouchTarget& target, const std::shared_ptr<engine::TouchInfo>& touch) {
    if (!target.actions) return false;
    // Copied: a callback may replace the target's actions while it runs.
    Actions actions = *target.actions;
    switch (touch->getTouchType()) {
        case engine::TouchInfo::TOUCH_DOWN:
            if (actions.touchDown) actions.touchDown(touch);
            target.touchDown = touch;
            break;
        case engine::TouchInfo::TOUCH_UP:
            // Compared by pointer, so the release must carry the same TouchInfo object as the
            // press on this target. touchUpInside runs before touchUp.
            if (target.touchDown == touch && actions.touchUpInside) actions.touchUpInside(touch);
            if (actions.touchUp) actions.touchUp(touch);
            break;
        case engine::TouchInfo::TOUCH_MOVE:
            if (actions.touchMoved) actions.touchMoved(touch);
            break;
        default:
            break;
    }
    // A target with actions reports the touch as handled even if no callback matched its type.
    return true;
}

void Skeleton::addToLayer(const std::shared_ptr<engine::Layer>& newLayer) {
    // Recorded even when null, so drawables made later follow it. removeFromLayer works from this
    // value, so call it before switching layers.
    layer = newLayer;
    if (!newLayer) return;
    for (const auto& drawable : props) newLayer->insertProp(drawable->prop);
}

void Skeleton::removeFromLayer() {
    auto target = layer.lock();
    if (!target) return;
    for (const auto& drawable : props) target->removeProp(drawable->prop);
}

}  // namespace spine
