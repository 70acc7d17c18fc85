/*
 * Finds style sheets in a folder beside the program, applies one to the application and answers
 * colour questions from it. Loading fills one shared state with names, sheets and the colours
 * parsed from them; activating a style hands its sheet to the application and installs an object
 * through which the controls ask for colours. Styles must be loaded before one can be activated.
 * While the built-in style is active, colour lookups give clNone.
 */
#include "shell/styles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>

#include "foundation/error_log.h"
#include "foundation/globals.h"
#include "foundation/text.h"
#include "platform/ui/application.h"
#include "platform/ui/services.h"

namespace zyl {

namespace {

constexpr const char* kBuilt_In = "Windows";

struct T_Style {
  std::string Sheet;
  std::map<std::string, platform::Color> Colors;  // element name (upper case) -> colour
};

// Names starts with the built-in style, which has no entry in Files. Each loaded style is added to
// both, so a single name means that nothing has been loaded.
struct T_Styles {
  std::vector<std::string> Names = {kBuilt_In};
  std::map<std::string, T_Style> Files;
  std::string Active = kBuilt_In;
};

T_Styles& Styles() {
  static T_Styles styles;
  return styles;
}

// "@element: #RRGGBB" lines anywhere in the sheet.
std::map<std::string, platform::Color> Read_Colors(const std::string& sheet) {
  std::map<std::string, platform::Color> colors;
  std::size_t at = 0;
  while ((at = sheet.find('@', at)) != std::string::npos) {
    const std::size_t colon = sheet.find(':', at);
    const std::size_t hash = colon == std::string::npos ? colon : sheet.find('#', colon);
    // Six digits must follow the '#'. Stopping loses nothing, since a later entry would find its
    // '#' no earlier. "@panel: #102030" has 15 characters with the '#' at 8, so 8 + 7 just fits
    // and PANEL becomes (16, 32, 48).
    if (hash == std::string::npos || hash + 7 > sheet.size()) break;
    const std::string name = Upper_Text(Trim_Text(sheet.substr(at + 1, colon - at - 1)));
    const std::string hex = sheet.substr(hash + 1, 6);
    // stoi throws when no hexadecimal number starts the text; such an entry is dropped and the
    // scan goes on. A name given twice keeps its last colour.
    try {
      const int rgb = std::stoi(hex, nullptr, 16);
      colors[name] = platform::make_rgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    } catch (...) {
    }
    at = hash;
  }
  return colors;
}

// The element must be given in upper case, as the keys are stored. An element the sheet does not
// mention gives clNone, like the built-in style.
platform::Color Color_Of(const char* element) {
  if (!Style_Is_Custom()) return platform::clNone;
  const auto style = Styles().Files.find(Styles().Active);
  if (style == Styles().Files.end()) return platform::clNone;
  const auto color = style->second.Colors.find(element);
  return color == style->second.Colors.end() ? platform::clNone : color->second;
}

// What the controls of the user-interface layer ask of the active style.
class Shell_Style_Colors final : public platform::StyleColors {
 public:
  // Looked up at each call, so one object serves whichever custom style is active.
  platform::Color button_font_color() const override { return Style_Button_Font_Color(); }
  platform::Color button_focused_color() const override { return Style_Button_Focused_Color(); }
  platform::Color grid_selected_font_color() const override { return Style_Grid_Selected_Font_Color(); }
};

}  // namespace

std::string Styles_Folder() {
  std::string folder = Native_Path(Program_Path());
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder + "styles/";
}

bool Styles_Loaded() {
  return Styles().Names.size() > 1;
}

void Load_Styles() {
  // If an earlier scan found no style, this test does not hold and the folder is scanned again.
  if (Styles_Loaded()) return;
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<fs::path> files;
  // With the error code given, a missing folder yields an empty range instead of an exception.
  for (const auto& entry : fs::directory_iterator(Styles_Folder(), ec))
    if (entry.is_regular_file(ec) && Upper_Text(entry.path().extension().string()) == ".QSS")
      files.push_back(entry.path());
  // Directory order is unspecified; sorting fixes the order of the names and which of two equal
  // stems wins. Dark.QSS sorts before Dark.qss, so the second is skipped.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::string sheet((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) continue;
    if (Trim_Text(sheet).empty()) continue;  // not a style
    const std::string name = file.stem().string();
    if (Upper_Text(name) == Upper_Text(kBuilt_In) || Styles().Files.count(name) > 0) continue;
    Styles().Names.push_back(name);
    Styles().Files[name] = {sheet, Read_Colors(sheet)};
  }
}

void Get_Style_Names(std::vector<std::string>& names) {
  Load_Styles();
  // Appends to what the caller passes in, without clearing it first.
  for (const std::string& name : Styles().Names) names.push_back(name);
}

T_Result Set_Active_Style(const std::string& name) {
  // A blank name, the name already active or a call before loading changes nothing.
  if (!Styles_Loaded() || Trim_Text(name).empty() || name == Styles().Active) return -1;
  const bool built_in = Upper_Text(name) == Upper_Text(kBuilt_In);
  const auto style = Styles().Files.find(name);
  if (!built_in && style == Styles().Files.end()) return -1;
  // Set before the sheet is applied, so a control that asks for a colour while restyling gets the
  // new style's.
  Styles().Active = built_in ? std::string(kBuilt_In) : name;
  platform::Application::instance().set_style_sheet(built_in ? std::string() : style->second.Sheet);
  // Static because the service keeps a bare pointer to it after this function returns.
  static Shell_Style_Colors colors;
  platform::Services::instance().style = built_in ? nullptr : &colors;
  return -1;
}

// Refers to the live state, so the text changes with the next activation; copy it to keep the old
// name.
const std::string& Active_Style() {
  return Styles().Active;
}

bool Style_Is_Custom() {
  return Upper_Text(Styles().Active) != Upper_Text(kBuilt_In);
}

void Free_Styles() {
  // Must come before the reset below, after which the active style is the built-in one and the
  // sheet would stay applied.
  if (Style_Is_Custom()) platform::Application::instance().set_style_sheet({});
  platform::Services::instance().style = nullptr;
  Styles() = T_Styles{};
}

platform::Color Style_Panel_Color() { return Color_Of("PANEL"); }
platform::Color Style_Button_Font_Color() { return Color_Of("BUTTON_FONT"); }
platform::Color Style_Button_Hot_Font_Color() { return Color_Of("BUTTON_HOT_FONT"); }
platform::Color Style_Button_Focused_Color() { return Color_Of("BUTTON_FOCUSED"); }
platform::Color Style_Button_Color() { return Color_Of("BUTTON"); }
platform::Color Style_Grid_Font_Color() { return Color_Of("GRID_FONT"); }
platform::Color Style_Grid_Selected_Font_Color() { return Color_Of("GRID_SELECTED_FONT"); }
// Cells have no elements of their own: they share the grid's font colour and, below, the button's
// focus colour, so one entry in a sheet changes both.
platform::Color Style_Cell_Font_Color() { return Color_Of("GRID_FONT"); }
platform::Color Style_Cell_Focused_Color() { return Color_Of("BUTTON_FOCUSED"); }
platform::Color Style_Grid_Color() { return Color_Of("GRID"); }

}  // namespace zyl
