#pragma once
#include <string>
#include <vector>

// Slots of a skeleton that react to a press together.
struct HighlightGroup {
    std::vector<std::string> tappable;   // slots that take the touch
    std::vector<std::string> highlight;  // slots brought to the highlight colour while pressed
    std::vector<std::string> zoom;       // slots that grow while pressed
};
