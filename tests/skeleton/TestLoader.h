#pragma once
#include <set>
#include <string>

#include "skeleton/runtime.h"

// Makes plain quads (and text boxes for "_text-" slots) so skeletons can be posed without the
// asset service. Names in `failing` make no drawable.
class TestLoader : public spine::AttachmentLoader {
public:
    std::shared_ptr<spine::SlotDrawable> createImage(const spine::RegionAttachment& attachment, spine::Slot& slot,
                                                     spine::Skeleton& skeleton) override;

    std::set<std::string> failing;
    int created = 0;
    int asked = 0;
};
