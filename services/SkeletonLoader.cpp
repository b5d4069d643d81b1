/*
 * Builds the drawable for a skeleton's slot, choosing between a text box and an image by the
 * slot's name and the skeleton's options. createImage makes that choice; the text path works out a
 * box from the region's size, and the image path finds a file and wraps its deck in a prop. Image
 * lookups go through a cache shared by the skeletons of this loader, which findImages can fill
 * ahead of time.
 */
#include "services/SkeletonLoader.h"

#include <algorithm>

#include "common/logging/LoggingService.h"
#include "config/Config.h"
#include "engine/scene/Prop.h"
#include "engine/scene/TextBox.h"
#include "services/AssetService.h"
#include "skeleton/RegionAttachment.h"
#include "skeleton/Skeleton.h"
#include "skeleton/Slot.h"
#include "skeleton/SlotDrawable.h"

namespace {

constexpr const char* TEXT_PREFIX = "_text-";
// Share of the region's height by which a text box sits lower, so text lands where the art put it.
constexpr double TEXT_SHIFT = 0.45;
constexpr double TEXT_SIZE = 1.35;
// Centred and right-justified boxes reach this many region widths past the region.
constexpr double TEXT_REACH = 10;

LoggerProxy& logger() {
    static LoggerProxy& log = LoggingService::get().getLogger("AssetService");
    return log;
}

}  // namespace

SkeletonLoader::SkeletonLoader(AssetService& assets, std::string folder)
    : _assets(assets), _folder(std::move(folder)) {}

// The ignore list holds whole slot names, prefix included, not bare tags.
bool SkeletonLoader::isTextSlot(const std::string& slotName, const spine::SkeletonOptions& options) {
    if (!slotName.starts_with(TEXT_PREFIX)) return false;
    const auto& ignored = options.ignoreText;
    return std::find(ignored.begin(), ignored.end(), slotName) == ignored.end();
}

// The tag ends at the first hyphen and the alignment at the next, so a tag cannot contain one:
// "_text-score-lt-2" gives "score" and "lt". Both "_text-score" and "_text--lt" give nothing.
std::optional<SkeletonLoader::TextSlot> SkeletonLoader::parseTextSlot(const std::string& slotName) {
    if (!slotName.starts_with(TEXT_PREFIX)) return std::nullopt;
    std::string rest = slotName.substr(std::string(TEXT_PREFIX).size());
    size_t hyphen = rest.find('-');
    if (hyphen == std::string::npos || hyphen == 0) return std::nullopt;
    std::string align = rest.substr(hyphen + 1);
    align = align.substr(0, align.find('-'));
    if (align.empty()) return std::nullopt;
    return TextSlot{rest.substr(0, hyphen), align};
}

std::string SkeletonLoader::imagePath(const std::string& attachmentName, const std::string& slotName,
                                      const spine::SkeletonOptions& options) const {
    // The override belongs to a slot and to one skeleton's options, so it is checked before the
    // cache and never stored there; the cache is keyed by attachment name alone.
    auto replaced = options.attachmentOverride.find(slotName);
    if (replaced != options.attachmentOverride.end()) return replaced->second;
    auto found = _images.find(attachmentName);
    if (found != _images.end()) return found->second;
    std::string png = _folder + attachmentName + ".png";
    std::string jpg = _folder + attachmentName + ".jpg";
    // When neither file exists the ".png" path is chosen, and that answer is cached like the
    // others.
    std::string image = _assets.hasBundleFile(png) || !_assets.hasBundleFile(jpg) ? png : jpg;
    _images.emplace(attachmentName, image);
    return image;
}

// Called for its effect on the cache; the returned paths are dropped. Overrides are left to the
// time a drawable is made, when the slot and its options are known.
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
        if (auto text = parseTextSlot(slot.name)) return _textBox(attachment, *text, skeleton);
        // A slot with the text prefix but no usable tag or alignment is logged and then drawn as
        // an ordinary image.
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

    engine::Vec2 offset{0, 0};
    auto shift = options.offsets.find(text.tag);
    // Offsets and text sizes from the options are multiplied by the scale here, while the
    // attachment's width and height are used as they come.
    if (shift != options.offsets.end()) offset = shift->second * options.scale;
    offset.y += TEXT_SHIFT * h;

    double left = 0;
    double right = 0;
    const double wide = TEXT_REACH * w;
    engine::TextBox::HAlign horizontal = engine::TextBox::HAlign::CENTER;
    // Letters are searched for anywhere in the alignment, and the first test that succeeds wins:
    // "l" before "r", and below "t" before "b". With none of them the text is centred on that
    // axis.
    if (text.align.find('l') != std::string::npos) {
        horizontal = engine::TextBox::HAlign::LEFT;
        // Cancels the -w / 2 in setRect, so the box of left-justified text begins at the region's
        // left edge, plus any offset.
        offset.x += w / 2;
    } else if (text.align.find('r') != std::string::npos) {
        horizontal = engine::TextBox::HAlign::RIGHT;
        // Only the left side is extended, so the right edge stays at w plus the offset and long
        // text grows leftwards.
        left = wide;
    } else {
        left = right = wide;
    }
    engine::TextBox::VAlign vertical = engine::TextBox::VAlign::CENTER;
    if (text.align.find('t') != std::string::npos)
        vertical = engine::TextBox::VAlign::TOP;
    else if (text.align.find('b') != std::string::npos)
        vertical = engine::TextBox::VAlign::BOTTOM;

    double size = TEXT_SIZE * h;
    double extra = 0;
    auto sized = options.text_size.find(text.tag);
    if (sized != options.text_size.end()) {
        size = sized->second * options.scale;
        // Text larger than the default gets a taller box, half of the growth above and half below.
        // With h 40 the default is 54, so a size of 74 adds 20, which is 10 on each side; a
        // smaller size leaves the box as it is.
        extra = std::max(0.0, size - TEXT_SIZE * h);
    }

    box->setAlignment(horizontal, vertical);
    box->setTextSize(size);
    // For w 100, h 40 and no options, left-justified text gets x from 0 to 150 and y from -2 to
    // 58, the region's middle being at 50, 20.
    box->setRect(-w / 2 + offset.x - left, -h / 2 + offset.y - extra / 2, w + offset.x + right,
                 h + offset.y + extra / 2);
    box->setPiv(w / 2, h / 2);
    auto string = options.strings.find(text.tag);
    // A tag without a string in the options shows the tag itself.
    box->setString(string != options.strings.end() ? string->second : text.tag);
    // Gives access to the box by tag afterwards; if two slots share a tag, the one made last is
    // kept here.
    skeleton.textboxes[text.tag] = box;
    return spine::SlotDrawable::text(box);
}

std::shared_ptr<spine::SlotDrawable> SkeletonLoader::_image(const spine::RegionAttachment& attachment,
                                                            const spine::Slot& slot,
                                                            const spine::SkeletonOptions& options) {
    const double w = attachment.width;
    const double h = attachment.height;
    auto deck = _assets.deckForImage(imagePath(attachment.name, slot.name, options));
    // Laid upside down: inside a bone node y points down the screen.
    deck->setRect(0, h, w, 0);
    auto prop = std::make_shared<engine::Prop>();
    prop->setDeck(deck);
    // The centre of the rectangle set on the deck, the same pivot as a text box gets.
    prop->setPiv(w / 2, h / 2);
    return spine::SlotDrawable::image(prop);
}
