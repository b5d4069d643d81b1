/*
 * Loads the atlas texture once and prepares a deck for each region; createImage later finds the
 * region by the attachment's name and wraps its deck in a new prop.
 */
#include "skeleton/AtlasAttachmentLoader.h"

#include "skeleton/RegionAttachment.h"
#include "skeleton/SlotDrawable.h"

namespace spine {

AtlasAttachmentLoader::AtlasAttachmentLoader(std::shared_ptr<const Atlas> atlasIn, const std::string& texturePath,
                                             std::shared_ptr<engine::Layer> layer)
    : atlas(std::move(atlasIn)), texture(std::make_shared<engine::Texture>(texturePath)), _layer(std::move(layer)) {
    texture->load();
    using Filter = Atlas::Filter;
    Filter minFilter = atlas->page.minFilter;
    // Linear filtering is chosen when the minifying filter blends texels within a level, whatever
    // it does between mipmap levels.
    texture->setFilterLinear(minFilter == Filter::LINEAR || minFilter == Filter::MIPMAP_LINEAR_NEAREST ||
                             minFilter == Filter::MIPMAP_LINEAR_LINEAR);
    double w = texture->width();
    double h = texture->height();
    // Decks are added in region order, because createImage uses one index for both lists. Pixel
    // positions become fractions of the texture: x 64 and width 32 in a width of 256 give 0.25 to
    // 0.375.
    for (const auto& region : atlas->regions) {
        auto deck = std::make_shared<engine::QuadDeck>();
        deck->setTexture(texture);
        // Without pixels (headless) the size is unknown; the deck keeps the whole image.
        if (w > 0 && h > 0)
            deck->setUVRect(region.x / w, region.y / h, (region.x + region.width) / w, (region.y + region.height) / h);
        _decks.push_back(deck);
    }
}

std::shared_ptr<SlotDrawable> AtlasAttachmentLoader::createImage(const RegionAttachment& attachment, Slot&, Skeleton&) {
    for (size_t i = 0; i < atlas->regions.size(); ++i) {
        if (atlas->regions[i].name != attachment.name) continue;
        _decks[i]->setRect(0, 0, attachment.width, attachment.height);
        auto prop = std::make_shared<engine::Prop>();
        prop->setDeck(_decks[i]);
        prop->setPiv(attachment.width / 2, attachment.height / 2);
        // Without a layer the prop is still returned, just not inserted.
        if (_layer) _layer->insertProp(prop);
        return SlotDrawable::image(prop);
    }
    return FAILED;
}

}  // namespace spine
