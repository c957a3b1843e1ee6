#pragma once
// Where every picture of the face stands: the placement table of step 2, the lamps, the picture sets,
// the reels, and the pictures that come with the artwork before the first tick.

#include <span>
#include <string_view>

namespace kwiba::assets {

struct Place {
  std::string_view name;
  std::string_view symbol;
  double x, y;
};

// A lamp: dark face `name` at home, lit face `name` + "_on" at the same x, parked at parkedY when dark.
struct LampInfo {
  std::string_view name;
  std::string_view symbol;  // the dark face's library symbol; the lit face adds "_on"
  double x, homeY;
  double parkedY;
};

// A group of pictures at one place of which at most one is shown.
struct SetInfo {
  std::string_view name;  // its members are name + "_" + number, from firstNumber on
  int firstNumber;
  int count;
  double x, shownY, parkedY;
  int shownAtBuild;  // -1 for none
  std::span<const double> madeAtY;  // empty: made at shownY / parkedY
};

enum class LineKind {
  pictures,         // each place a picture
  lamps,            // each lamp's dark face directly followed by its lit face
  lampsDarkFirst,   // every dark face of the line, then every lit face
  set,              // one picture set
};

struct PlacementLine {
  LineKind kind;
  std::span<const Place> pictures;  // pictures
  int firstLamp = 0, lampCount = 0;  // lamps: range in lamps()
  int setIndex = -1;                 // set: index in sets()
};

std::span<const PlacementLine> placementTable();
std::span<const LampInfo> lamps();
std::span<const SetInfo> sets();

// Pictures that stand with the artwork before step 2, bottom of the drawing order.
std::span<const Place> artworkPictures();

// Children that a library symbol carries (made with it, drawn with it, positioned from it).
struct ChildPlace {
  std::string_view parentSymbol;
  std::string_view name;
  std::string_view symbol;
  double dx, dy;
};
std::span<const ChildPlace> children();

// Lookups by name, meant for the time when phases are installed, never for a tick.
// Both stop the program with a message on an unknown name: it is a fault of the code, not of input.
int lampId(std::string_view name);
int setId(std::string_view name);

// The reel window.
struct ReelInfo {
  std::string_view name;
  double x;
  int rows;
  double rowY[6];
  std::string_view family;  // "w_" or "w_m_"
  int winRows[2];           // rows (1-based) that carry lit copies; 0 = none
  std::string_view spinning;
  double spinningX;
  int insertAt;  // first insertion position of the rebuilt reel's pictures
};
enum ReelIndex { kReelLeft = 0, kReelMiddle = 1, kReelRight = 2 };
const ReelInfo& reel(int index);

constexpr double kSpinningShownY = 250;
constexpr double kSpinningParkedY = 9250;
// 640 wide: the credit display's cents stand at x 610 and 622, and the face is symmetric about x 320.
constexpr double kStageWidth = 640;
constexpr double kStageHeight = 900;

}  // namespace kwiba::assets
