#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Deck.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Texture.h"
#include "skeleton/Atlas.h"
#include "skeleton/AttachmentLoader.h"

namespace spine {

// Draws attachments from the regions of a single-page text atlas. The game's own skeletons
// take their images through the asset service instead.
class AtlasAttachmentLoader : public AttachmentLoader {
public:
    AtlasAttachmentLoader(std::shared_ptr<const Atlas> atlas, const std::string& texturePath,
                          std::shared_ptr<engine::Layer> layer);

    // A prop showing the region named like the attachment, pivot at the attachment's centre;
    // FAILED when the atlas has no such region.
    std::shared_ptr<SlotDrawable> createImage(const RegionAttachment& attachment, Slot& slot,
                                              Skeleton& skeleton) override;

    const std::shared_ptr<const Atlas> atlas;
    const std::shared_ptr<engine::Texture> texture;

private:
    std::shared_ptr<engine::Layer> _layer;
    // One deck per region, in the atlas's order.
    std::vector<std::shared_ptr<engine::QuadDeck>> _decks;
};

}  // namespace spine
