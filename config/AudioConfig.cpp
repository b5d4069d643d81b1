/*
 * Fills the tables of sounds and music, each key giving a bundle file and a number that goes with
 * it. The keys are free of the file names: several may point to one file, with the same number or
 * different ones. requiredAssets reads the file names from here, so a file named in either table
 * becomes a required bundle entry.
 */
#include "config/AudioConfig.h"

AudioConfig buildAudioConfig() {
    AudioConfig audio;
    auto& s = audio.sounds;
    // Keys sharing a file stay separate entries: each is loaded as its own sound.
    s["obstacleGood"] = {"sounds/purchase_success.ogg", 0.5};
    s["obstacleBad"] = {"sounds/click_02.ogg", 0.5};
    s["click"] = {"sounds/click_02.ogg", 0.5};
    // A tap on a purchase the balance cannot pay.
    s["not_enough_coins"] = {"sounds/not_enough_coins.ogg", 0.5};
    // This key and the next two share a file but carry 0.5, 0.2 and 0.1, so one entry could not
    // stand for all three.
    s["loading_animation"] = {"sounds/main_menu_buttons_slide.ogg", 0.5};
    s["mm_animation"] = {"sounds/main_menu_buttons_slide.ogg", 0.2};
    s["button_press"] = {"sounds/main_menu_buttons_slide.ogg", 0.1};
    s["achievement"] = {"sounds/achievement_appear.ogg", 0.5};
    s["lost_completely"] = {"sounds/Victory_01.ogg", 0.5};
    s["lost_energy"] = {"sounds/Loose_02.ogg", 0.5};
    s["airport"] = {"sounds/Airport_02.ogg", 0.5};
    // The word serves as the key and as the end of the file name: "shi" gives
    // "sounds/speech_shi.ogg". A word added here needs a file named that way.
    for (const char* word : {"shi", "hm", "hey", "ew", "awesome", "cool", "hooray", "igotit", "nice"}) {
        s[word] = {std::string("sounds/speech_") + word + ".ogg", 0.5};
    }
    s["coin1"] = {"sounds/coin_01.ogg", 0.8};
    s["coin2"] = {"sounds/coin_02.ogg", 0.8};
    s["coin3"] = {"sounds/coin_03.ogg", 0.5};
    s["coin4"] = {"sounds/coin_04.ogg", 0.5};
    // Numbers in keys and files need not agree: woosh1 and woosh2 both use woosh_02.
    s["woosh1"] = {"sounds/woosh_02.ogg", 0.5};
    s["woosh2"] = {"sounds/woosh_02.ogg", 0.5};
    s["woosh3"] = {"sounds/woosh_03.ogg", 0.5};
    s["shlagb1"] = {"sounds/shlagb_01.ogg", 0.5};
    s["shlagb2"] = {"sounds/shlagb_02.ogg", 0.5};
    s["washer1"] = {"sounds/stiralka_break_01.ogg", 0.5};
    s["washer2"] = {"sounds/stiralka_break_02.ogg", 0.5};
    s["washer3"] = {"sounds/stiralka_break_02.ogg", 0.5};
    s["fence1"] = {"sounds/fence_01.ogg", 0.5};
    s["fence2"] = {"sounds/fence_02.ogg", 0.5};
    s["camera1"] = {"sounds/camera_01.ogg", 0.5};
    s["camera2"] = {"sounds/camera_02.ogg", 0.5};
    s["ice1"] = {"sounds/ice_01.ogg", 0.5};
    s["ice2"] = {"sounds/ice_02.ogg", 0.5};
    s["ice3"] = {"sounds/ice_03.ogg", 0.5};
    s["ice4"] = {"sounds/ice_04.ogg", 0.5};
    s["photo"] = {"sounds/photo.ogg", 0.5};
    s["open_window"] = {"sounds/window_open.ogg", 0.5};
    s["close_window"] = {"sounds/window_close.ogg", 0.5};
    s["fast_start"] = {"sounds/whoosh.ogg", 0.5};
    s["fast_start1"] = {"sounds/whoosh.ogg", 0.5};
    s["fast_start2"] = {"sounds/whoosh.ogg", 0.5};
    s["boxHit1"] = {"sounds/wooden_box_01.ogg", 0.5};
    s["boxHit2"] = {"sounds/wooden_box_02.ogg", 0.5};
    // A key of its own beside coin1 to coin4, with a different file.
    s["coin"] = {"sounds/life_01.ogg", 0.3};

    audio.music["menu"] = {"music/m_title.ogg", 0.2};
    // Here too the key's number is not the file's: gameplay2 is the one that uses m_gameplay1.
    audio.music["gameplay1"] = {"music/gameplay_olympian.ogg", 0.2};
    audio.music["gameplay2"] = {"music/m_gameplay1.ogg", 0.2};
    return audio;
}
