#pragma once

// Track lengths and positions in design units (100 units are one metre). The *_START values
// are nominal positions of the first pass through the environment chain.
inline constexpr double FINLAND_LEN = 60000;
inline constexpr double MOUNTAINS_LEN = 60000;
inline constexpr double COLOMBIAFOREST_LEN = 60000;
inline constexpr double COLOMBIAMEADOW_LEN = 60000;
inline constexpr double SOCHIMEADOW_LEN = 60000;
inline constexpr double SOCHITRACK_LEN = 60000;
inline constexpr double SOCHITRACK_SILVER_LEN = 60000;
inline constexpr double SOCHITRACK_GOLD_LEN = 60000;
inline constexpr double AIRPORT_LEN = 11619;
inline constexpr double AIRPORT_LOFFSET = 5000;

inline constexpr double FINLAND_START = 0;
inline constexpr double MOUNTAINS_START = FINLAND_START + FINLAND_LEN;
inline constexpr double COLOMBIAFOREST_START = MOUNTAINS_START + MOUNTAINS_LEN;
inline constexpr double COLOMBIAMEADOW_START = COLOMBIAFOREST_START + COLOMBIAFOREST_LEN;
inline constexpr double SOCHIMEADOW_START = COLOMBIAMEADOW_START + COLOMBIAMEADOW_LEN;
inline constexpr double SOCHITRACK_START = SOCHIMEADOW_START + SOCHIMEADOW_LEN;
inline constexpr double SOCHITRACK_SILVER_START = SOCHITRACK_START + SOCHITRACK_LEN;
inline constexpr double SOCHITRACK_GOLD_START = SOCHITRACK_SILVER_START + SOCHITRACK_SILVER_LEN;
inline constexpr double FINISH_POSITION = SOCHITRACK_GOLD_START + SOCHITRACK_GOLD_LEN;

// Obstacles stop this far before an award pedestal and resume this far after it.
inline constexpr double AWARD_BEFORE = 3000;
inline constexpr double AWARD_AFTER = 2000;

inline constexpr double SKIER_X = 800;  // the skier's x on the screen

static_assert(FINISH_POSITION == 480000);

// Factors in the skier's and the objects' data; the level data reads TRACK_OBJ_ZOOM when built.
extern double TRACK_ZOOM;
extern double TRACK_OBJ_ZOOM;
