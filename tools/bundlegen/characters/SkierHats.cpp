/*
 * Draws the skier's hats and hangs them on the rig. A few small painters for shared shapes (dome,
 * cuff, knit rows, fluff) are combined into a table of designs keyed by hat group, each design
 * being an ordered list of pieces. The closing loop walks the groups in the game config and pairs
 * slot i of a group with piece i of its design, so the order in the config and the order in the
 * table must agree. Skin-coloured designs are attached once per skin with that skin's folder and
 * colours, the others once to the default skin.
 */
#include "tools/bundlegen/characters/SkierHats.h"

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <stdexcept>

#include "config/Config.h"
#include "tools/bundlegen/characters/CharacterKit.h"

namespace bundlegen {

namespace {

using K = CharacterKit;
using SkinLook = SkierFigure::SkinLook;
constexpr double PI = std::numbers::pi;
// Hat shapes are measured in head radii, so they scale with the head. HEAD and POM are absolute
// points in figure space and don't follow a change of radius by themselves.
constexpr double R = SkierFigure::HEAD_RADIUS;
const Point HEAD = SkierFigure::HEAD_CENTRE;
const Point POM = SkierFigure::POM;

}  // namespace

void SkierHats::add(CharacterRig& r, const std::string& folder, const std::vector<SkinLook>& skins) {
    const double line = r.line();
    const Point c = HEAD;
    // In figure space, with y growing downwards: x from -79 to 155.5 and y from -229.5 to -30. The
    // left side reaches 1.9 R because the stocking cap's tail bobble extends 1.82 R behind the
    // face's centre.
    const Box box{c.x - R * 1.9, c.y - R * 1.85, c.x + R * 1.45, c.y + R * 1.0};
    // Off-centre like the pom-pom it holds, which is painted 0.18 R left of and 0.14 R above POM.
    const Box pomBox{POM.x - R * 0.75, POM.y - R * 0.75, POM.x + R * 0.45, POM.y + R * 0.45};

    // The knitted dome every hat is built on, from the rim at the brow to the crown.
    auto dome = [=](Painter& p, double height) {
        cairo_t* cr = p.cr();
        // Drops any path left over, which would otherwise be painted along with the dome.
        cairo_new_path(cr);
        cairo_move_to(cr, c.x - R * 1.08, c.y - R * 0.22);
        // The height places the curve's control points, not the crown: with 1.4 the top of the
        // curve comes to only about 1.19 R above the face's centre.
        cairo_curve_to(cr, c.x - R * 1.15, c.y - R * height, c.x + R * 0.95, c.y - R * (height + 0.2), c.x + R * 1.06,
                       c.y - R * 0.3);
        // The path is left unpainted, so the caller has to fill it before starting another shape.
        cairo_close_path(cr);
    };
    auto cuff = [=](Painter& p, const Color& fill, const Color& rib) {
        // The band is laid out around its own origin at the brow and turned slightly, as the
        // dome's rim is higher in front (0.3 R) than at the back (0.22 R). The matching restore
        // puts later shapes back in figure space.
        p.save();
        p.translate(c.x, c.y - R * 0.3);
        p.rotate(-4);
        p.roundedRect(-R * 1.14, -R * 0.2, R * 2.26, R * 0.36, R * 0.16);
        K::lit(p, fill, line);
        // Eleven ribs, the outermost at 0.95 R either side, which keeps them inside the band's
        // ends at -1.14 R and 1.12 R. They gather in one path for a single stroke.
        for (int i = -5; i <= 5; ++i) {
            cairo_move_to(p.cr(), i * R * 0.19, -R * 0.16);
            cairo_line_to(p.cr(), i * R * 0.19, R * 0.12);
        }
        p.stroke(rib.withAlpha(0.4), line * 0.6);
        p.restore();
    };
    auto knitLines = [=](Painter& p, const Color& c2) {
        // Nothing clips these rows to the dome, so their ends have to be kept near its edge by
        // hand.
        for (double t : {0.55, 0.85}) {
            cairo_move_to(p.cr(), c.x - R * 1.02, c.y - R * t);
            cairo_curve_to(p.cr(), c.x - R * 0.5, c.y - R * (t + 0.3), c.x + R * 0.5, c.y - R * (t + 0.32),
                           c.x + R * 1.0, c.y - R * (t + 0.02));
        }
        p.stroke(c2, R * 0.1);
    };
    auto fluff = [=](Painter& p, Point centre, double radius, const Color& fill) {
        std::vector<Point> ring;
        // Stops at 13 because a fifteenth point would fall on the first again.
        for (int i = 0; i < 14; ++i) {
            double a = i * 2 * PI / 14;
            ring.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
        }
        K::furry(p, ring, radius * 0.16);
        K::lit(p, fill, line, 0.25);
    };

    using Piece = std::function<void(Painter&, const SkinLook&)>;
    // Pieces are matched to config slots by index. When perSkin is false the pieces ignore the
    // look they are handed.
    struct Design {
        std::vector<Piece> pieces;
        bool perSkin;
    };
    Color red = Color::hex("#D62828"), white = Color::hex("#FFFFFF"), navy = Color::hex("#1D3557");
    std::map<std::string, Design> designs;
    // The plain beanie and the cap: never picked, so they keep one look.
    designs["default"] = {{[=](Painter& p, const SkinLook&) {
                              dome(p, 1.35);
                              K::lit(p, red, line);
                              knitLines(p, white.withAlpha(0.8));
                              cuff(p, white, red);
                          }},
                          false};
    designs["hat4"] = {{[=](Painter& p, const SkinLook&) {
                           dome(p, 1.2);
                           K::lit(p, navy, line);
                           // The peak is painted after the dome, so it lies over the front edge,
                           // in its own shifted and turned coordinates.
                           p.save();
                           p.translate(c.x + R * 1.0, c.y - R * 0.32);
                           p.rotate(8);
                           p.roundedRect(-R * 0.2, -R * 0.1, R * 0.9, R * 0.2, R * 0.1);
                           K::lit(p, navy.shade(-0.2), line);
                           p.restore();
                           p.circle(c.x - R * 0.05, c.y - R * 1.28, R * 0.1);
                           K::flat(p, navy.shade(0.3), line * 0.7);
                       }},
                       false};
    // The bobble hat in three pieces: dome, cuff and pom-pom.
    designs["hat1"] = {{[=](Painter& p, const SkinLook& s) {
                            dome(p, 1.4);
                            K::lit(p, s.main, line);
                            knitLines(p, s.second.withAlpha(0.9));
                        },
                        [=](Painter& p, const SkinLook& s) { cuff(p, s.second, s.main); },
                        [=](Painter& p, const SkinLook& s) {
                            // Centred at about (17.4, -183.8) with a radius of 23.8. It is a piece
                            // of its own so that it can move apart from the dome.
                            fluff(p, {POM.x - R * 0.18, POM.y - R * 0.14}, R * 0.34, s.second);
                        }},
                       true};
    // A long stocking cap drooping back, striped, with a tassel.
    designs["hat2"] = {{[=](Painter& p, const SkinLook& s) {
                           cairo_t* cr = p.cr();
                           // Rebuilt for the fill, the clip and the outline, since cairo_clip
                           // clears the current path.
                           auto shape = [&] {
                               cairo_new_path(cr);
                               cairo_move_to(cr, c.x - R * 1.08, c.y - R * 0.22);
                               cairo_curve_to(cr, c.x - R * 1.1, c.y - R * 1.1, c.x - R * 0.4, c.y - R * 1.5,
                                              c.x - R * 1.1, c.y - R * 1.55);
                               cairo_curve_to(cr, c.x - R * 1.5, c.y - R * 1.6, c.x - R * 1.6, c.y - R * 1.1,
                                              c.x - R * 1.55, c.y - R * 0.7);
                               cairo_curve_to(cr, c.x - R * 1.3, c.y - R * 1.25, c.x - R * 0.5, c.y - R * 1.9,
                                              c.x + R * 0.3, c.y - R * 1.35);
                               cairo_curve_to(cr, c.x + R * 0.8, c.y - R * 1.05, c.x + R * 1.05, c.y - R * 0.7,
                                              c.x + R * 1.06, c.y - R * 0.3);
                               cairo_close_path(cr);
                           };
                           shape();
                           // No line width here: the stripes would paint over an outline drawn
                           // now, so it is stroked after them.
                           K::lit(p, s.main, 0);
                           p.save();
                           shape();
                           cairo_clip(cr);
                           // Stripes start at 0.6 R and step back 0.5 R each to -1.4 R, all
                           // leaning backwards towards the bottom and running past the cap for the
                           // clip to trim.
                           for (int i = 0; i < 5; ++i) {
                               double x = c.x + R * (0.6 - i * 0.5);
                               p.capsule({x, c.y - R * 2.2}, {x - R * 0.5, c.y}, R * 0.16);
                               p.fill(s.second);
                           }
                           // Lifts the clip, so that the outline keeps its full width and the
                           // tail's bobble isn't cut off.
                           p.restore();
                           shape();
                           p.stroke(K::outlineOf(s.main), line);
                           fluff(p, {c.x - R * 1.58, c.y - R * 0.62}, R * 0.24, s.second);
                           cuff(p, s.second, s.main);
                       }},
                       true};
    // A chullo: a knitted ear flap with a braid and tassel, a zigzag band, a top tassel.
    designs["hat3"] = {{[=](Painter& p, const SkinLook& s) {
                           Point flap{c.x - R * 0.22, c.y - R * 0.1};
                           // Painted back to front: the braid starts 0.08 R above the flap's lower
                           // edge, so the flap hides its upper end, and the dome then covers the
                           // top of the flap.
                           p.capsule({flap.x, flap.y + R * 0.4}, {flap.x - R * 0.05, flap.y + R * 0.95}, R * 0.07);
                           p.fill(s.second);
                           fluff(p, {flap.x - R * 0.05, flap.y + R * 1.0}, R * 0.13, s.second);
                           cairo_t* cr = p.cr();
                           cairo_new_path(cr);
                           cairo_move_to(cr, flap.x - R * 0.34, flap.y - R * 0.2);
                           cairo_line_to(cr, flap.x + R * 0.34, flap.y - R * 0.2);
                           cairo_curve_to(cr, flap.x + R * 0.34, flap.y + R * 0.2, flap.x + R * 0.15, flap.y + R * 0.45,
                                          flap.x, flap.y + R * 0.48);
                           cairo_curve_to(cr, flap.x - R * 0.15, flap.y + R * 0.45, flap.x - R * 0.34, flap.y + R * 0.2,
                                          flap.x - R * 0.34, flap.y - R * 0.2);
                           cairo_close_path(cr);
                           K::lit(p, s.main, line);
                           dome(p, 1.4);
                           K::lit(p, s.main, line);
                           cairo_move_to(cr, c.x - R * 1.04, c.y - R * 0.5);
                           // Odd steps go up to 0.72 R and even ones return to 0.5 R. Ten steps of
                           // 0.205 R lead from -1.04 R to 1.01 R, ending low as the band began.
                           for (int i = 1; i <= 10; ++i)
                               cairo_line_to(cr, c.x - R * 1.04 + i * R * 0.205, c.y - R * (i % 2 ? 0.72 : 0.5));
                           p.stroke(s.second, R * 0.1);
                           cairo_move_to(cr, c.x - R * 0.8, c.y - R * 0.95);
                           cairo_curve_to(cr, c.x - R * 0.3, c.y - R * 1.2, c.x + R * 0.3, c.y - R * 1.2, c.x + R * 0.8,
                                          c.y - R * 0.95);
                           p.stroke(s.second.withAlpha(0.8), R * 0.07);
                           p.capsule({c.x - R * 0.05, c.y - R * 1.3}, {c.x - R * 0.1, c.y - R * 1.55}, R * 0.06);
                           p.fill(s.second);
                           fluff(p, {c.x - R * 0.12, c.y - R * 1.6}, R * 0.14, s.second);
                       }},
                       true};

    // A design whose group isn't in the config is simply not added, while a configured group
    // without a design throws.
    for (const auto& [group, slots] : config.game.skier.hats.slots) {
        auto found = designs.find(group);
        if (found == designs.end()) throw std::invalid_argument("no hat drawn for " + group);
        const Design& design = found->second;
        // Fewer slots than pieces is accepted and drops the last pieces: the bobble hat with two
        // slots has no pom-pom.
        if (slots.size() > design.pieces.size()) throw std::invalid_argument("hat " + group + " has too many slots");
        for (size_t i = 0; i < slots.size(); ++i) {
            const std::string& slot = slots[i];
            // The bobble hat's last piece swings on its own bone.
            bool pom = group == "hat1" && i == 2;
            // Slots added earlier draw behind later ones, so a group must list its dome before its
            // cuff.
            r.slot(slot, pom ? "hat_pom" : "head", slot);
            // A copy, captured by value below together with the look, so the paint function
            // doesn't depend on this loop's variables.
            Piece piece = design.pieces[i];
            if (!design.perSkin) {
                SkinLook none{"default", folder, red, white};
                r.attach("default", slot, slot, folder + slot, box, [=](Painter& p) { piece(p, none); });
                continue;
            }
            // Slot and attachment names are the same in each skin; only the image path and the
            // colours differ. With no skins the slot exists but stays empty.
            for (const SkinLook& skin : skins)
                r.attach(skin.skin, slot, slot, skin.folder + slot, pom ? pomBox : box,
                         [=](Painter& p) { piece(p, skin); });
        }
    }
}

}  // namespace bundlegen
