#pragma once
#include <string>

// The platform's leaderboard and achievements service (Game Center on iOS). Platforms without
// one have none: the controller's pointer is null and every report is skipped.
class LeaderboardService {
public:
    virtual ~LeaderboardService() = default;

    // Starts the player's sign-in; whatever the platform shows for it is its own.
    virtual void signIn() = 0;
    virtual void reportScore(const std::string& leaderboard, long long score) = 0;
    // A whole percentage from 0 to 100.
    virtual void reportAchievement(const std::string& id, int percent) = 0;
};
