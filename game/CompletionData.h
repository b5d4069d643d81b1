#pragma once
#include <string>
#include <vector>

// The summary of an ended run that the result screen shows.
struct CompletionData {
    struct TopObject {
        std::string name;  // the display name of an obstacle kind
        int count;
    };
    long long distance;                 // metres, rounded down
    long long best;                     // metres, rounded down; 0 without a best yet
    std::vector<TopObject> topObjects;  // the kinds cleared, the most cleared first
};
