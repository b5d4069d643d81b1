#pragma once
#include <memory>
#include <string>

#include "engine/io/Json.h"
#include "skeleton/AttachmentLoader.h"
#include "skeleton/SkeletonData.h"

namespace spine {

// Reads the editor's JSON export into setup data, multiplying lengths and positions by scale.
// Every error raises SkeletonError and stops the load; there is no partial result.
class SkeletonJson {
public:
    // A plain AttachmentLoader when none is given.
    explicit SkeletonJson(std::shared_ptr<AttachmentLoader> attachmentLoader = nullptr);

    std::shared_ptr<SkeletonData> readSkeletonDataFile(const std::string& path, const std::string& baseDir = "") const;
    std::shared_ptr<SkeletonData> readSkeletonData(const std::string& text) const;

    double scale = 1;

private:
    void _readBones(SkeletonData& data, const engine::Json& root) const;
    void _readSlots(SkeletonData& data, const engine::Json& root) const;
    void _readSkins(SkeletonData& data, const engine::Json& root) const;
    void _readAnimation(SkeletonData& data, const std::string& name, const engine::Json& value) const;
    void _readBoneTimelines(SkeletonData& data, const engine::Json& bones,
                            std::vector<std::unique_ptr<Animation::CurveTimeline>>& timelines) const;
    void _readSlotTimelines(SkeletonData& data, const engine::Json& slots,
                            std::vector<std::unique_ptr<Animation::CurveTimeline>>& timelines) const;

    std::shared_ptr<AttachmentLoader> _attachmentLoader;
};

}  // namespace spine
