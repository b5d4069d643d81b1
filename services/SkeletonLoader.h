#pragma once
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "config/TextSlot.h"
#include "skeleton/AttachmentLoader.h"
#include "skeleton/SkeletonData.h"
#include "skeleton/SkeletonOptions.h"

class AssetService;

// Makes a skeleton's drawables from the asset bundle: an image prop for an ordinary slot and
// a text box for a text slot ("_text-" TAG "-" ALIGN, unless the options ignore its text).
// It reads the options the skeleton was built with, so a skeleton back from the pool keeps
// making drawables the way it first did.
class SkeletonLoader : public spine::AttachmentLoader {
public:
    // `folder` is the skeleton file's folder, with its trailing "/" (or empty); attachment
    // names are image paths relative to it.
    SkeletonLoader(AssetService& assets, std::string folder);

    std::shared_ptr<spine::SlotDrawable> createImage(const spine::RegionAttachment& attachment, spine::Slot& slot,
                                                     spine::Skeleton& skeleton) override;

    // Whether the options treat the slot as a text slot.
    static bool isTextSlot(const std::string& slotName, const spine::SkeletonOptions& options);
    // The image file of an attachment: the ".png", else the ".jpg" when only that exists,
    // unless the options draw another image in that slot. The bundle does not change while
    // the game runs, so each attachment's files are looked for once.
    std::string imagePath(const std::string& attachmentName, const std::string& slotName,
                          const spine::SkeletonOptions& options) const;

    // Looks for the image files of every attachment of the data ahead, so that the
    // skeletons built on it later touch no file when they make their drawables.
    void findImages(const spine::SkeletonData& data) const;

private:
    std::shared_ptr<spine::SlotDrawable> _textBox(const spine::RegionAttachment& attachment, const TextSlot& text,
                                                  spine::Skeleton& skeleton);
    std::shared_ptr<spine::SlotDrawable> _image(const spine::RegionAttachment& attachment, const spine::Slot& slot,
                                                const spine::SkeletonOptions& options);

    // Owns this loader's skeletons' pool, and outlives them while the game runs.
    AssetService& _assets;
    std::string _folder;
    // Attachment name -> its image file, as found in the bundle.
    mutable std::unordered_map<std::string, std::string> _images;
};
