/*
 * Supplies what a skeleton's slots show: a text box for a slot named as text, an image otherwise.
 * createImage makes that choice and passes the work to _textBox or _image. Image paths are worked
 * out from attachment names and remembered in _images, which findImages can fill beforehand so
 * that later lookups need no file checks. Both kinds of drawable are sized from the attachment and
 * pivot on its centre.
 */
#include "services/SkeletonLoader.h"

#include <algorithm>

#include "common/logging/LoggingService.h"
#include "config/Config.h"
#include "config/TextSlot.h"
#include "engine/scene/Prop.h"
#include "engine/scene/TextBox.h"
#include "services/AssetService.h"
#include "skeleton/RegionAttachment.h"
#include "skeleton/Skeleton.h"
#include "skeleton/Slot.h"
#include "skeleton/SlotDrawable.h"

namespace {

LoggerProxy& logger() {
    static LoggerProxy& log = LoggingService::get().getLogger("AssetService");
    return log;
}

}  // namespace

SkeletonLoader::SkeletonLoader(AssetService& assets, std::string folder)
    : _assets(assets), _folder(std::move(folder)) {}

// The ignore list is compared with the whole slot name, prefix included, and a listed slot is
// drawn as an image.
bool SkeletonLoader::isTextSlot(const std::string& slotName, const spine::SkeletonOptions& options) {
    if (!slotName.starts_with(TextSlot::PREFIX)) return false;
    const auto& ignored = options.ignoreText;
    return std::find(ignored.begin(), ignored.end(), slotName) == ignored.end();
}

std::string SkeletonLoader::imagePath(const std::string& attachmentName, const std::string& slotName,
                                      const spine::SkeletonOptions& options) const {
    // An override belongs to one skeleton's slot, so it is returned without being remembered;
    // _images is shared by everything this loader builds.
    auto replaced = options.attachmentOverride.find(slotName);
    if (replaced != options.attachmentOverride.end()) return replaced->second;
    auto found = _images.find(attachmentName);
    if (found != _images.end()) return found->second;
    std::string png = _folder + attachmentName + ".png";
    std::string jpg = _folder + attachmentName + ".jpg";
    // The jpg is chosen only when it exists and the png does not. With neither present the png
    // path is returned.
    std::string image = _assets.hasBundleFile(png) || !_assets.hasBundleFile(jpg) ? png : jpg;
    _images.emplace(attachmentName, image);
    return image;
}

// Walks the default skin and the named ones, calling imagePath only for its effect on _images.
// Default options are passed so that no particular skeleton's settings are involved.
void SkeletonLoader::findImages(const spine::SkeletonData& data) const {
    const spine::SkeletonOptions none;
    auto find = [&](const spine::Skin* skin) {
        if (!skin) return;
        for (const auto& [key, entry] : skin->attachments)
            if (entry.attachment) imagePath(entry.attachment->name, "", none);
    };
    find(data.defaultSkin.get());
    for (const auto& skin : data.skins) find(skin.get());
}

std::shared_ptr<spine::SlotDrawable> SkeletonLoader::createImage(const spine::RegionAttachment& attachment,
                                                                 spine::Slot& slot, spine::Skeleton& skeleton) {
    const spine::SkeletonOptions& options = skeleton.options;
    if (isTextSlot(slot.name, options)) {
        // A name with the text prefix that cannot be parsed is logged and then falls through to
        // the image.
        if (auto text = TextSlot::parse(slot.name)) return _textBox(attachment, *text, skeleton);
        logger().log("Couldnt parse tag or align for: " + slot.name);
    }
    return _image(attachment, slot, options);
}

std::shared_ptr<spine::SlotDrawable> SkeletonLoader::_textBox(const spine::RegionAttachment& attachment,
                                                              const TextSlot& text, spine::Skeleton& skeleton) {
    const spine::SkeletonOptions& options = skeleton.options;
    const double w = attachment.width;
    const double h = attachment.height;
    auto box = std::make_shared<engine::TextBox>();
    box->setFont(_assets.font(options.font.value_or(config.fonts.default_)));

    // Offsets and text sizes are given unscaled, so both are multiplied by the skeleton's scale: a
    // size of 20 at scale 0.5 becomes 10. A tag without a size passes none, leaving the choice to
    // text.box.
    engine::Vec2 offset{0, 0};
    auto shift = options.offsets.find(text.tag);
    if (shift != options.offsets.end()) offset = shift->second * options.scale;
    std::optional<double> size;
    auto sized = options.text_size.find(text.tag);
    if (sized != options.text_size.end()) size = sized->second * options.scale;
    const TextSlot::Box laid = text.box(w, h, offset, size);

    // Both tables are indexed by the numeric value of the enums in TextSlot, so their order must
    // match the order there; a change on one side alone would misalign text without a compile
    // error.
    static constexpr engine::TextBox::HAlign ACROSS[] = {engine::TextBox::HAlign::LEFT, engine::TextBox::HAlign::CENTER,
                                                         engine::TextBox::HAlign::RIGHT};
    static constexpr engine::TextBox::VAlign DOWN[] = {engine::TextBox::VAlign::TOP, engine::TextBox::VAlign::CENTER,
                                                       engine::TextBox::VAlign::BOTTOM};
    box->setAlignment(ACROSS[static_cast<int>(text.across())], DOWN[static_cast<int>(text.down())]);
    box->setTextSize(laid.size);
    box->setRect(laid.x0, laid.y0, laid.x1, laid.y1);
    box->setPiv(w / 2, h / 2);
    // A tag without a string shows the tag itself.
    auto string = options.strings.find(text.tag);
    box->setString(string != options.strings.end() ? string->second : text.tag);
    // The table and the drawable are given the same box, so text can be changed later by tag. If
    // two slots share a tag, the table keeps the later one.
    skeleton.textboxes[text.tag] = box;
    return spine::SlotDrawable::text(box);
}

std::shared_ptr<spine::SlotDrawable> SkeletonLoader::_image(const spine::RegionAttachment& attachment,
                                                            const spine::Slot& slot,
                                                            const spine::SkeletonOptions& options) {
    const double w = attachment.width;
    const double h = attachment.height;
    // If this is an AtlasDeck with a trimmed frame, the swapped y values still work because its
    // height turns negative: with h 100, offset y 0.2 and yScale 0.5, the quad runs from y 80 to y
    // 30.
    auto deck = _assets.deckForImage(imagePath(attachment.name, slot.name, options));
    // Laid upside down: inside a bone node y points down the screen.
    deck->setRect(0, h, w, 0);
    auto prop = std::make_shared<engine::Prop>();
    prop->setDeck(deck);
    prop->setPiv(w / 2, h / 2);
    return spine::SlotDrawable::image(prop);
}
