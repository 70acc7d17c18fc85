#pragma once

// Interface styles. A style is a file "<name>.qss" in the folder "styles/" of the program folder: a Qt
// style sheet for every widget, and, for the framework's own painting (toolbars, buttons, grids), the
// colours of its elements in lines of the form "@panel: #RRGGBB" inside the sheet's comments. The
// built-in style "Windows" is the standard look: with it active every colour getter answers clNone and
// callers keep their own colours. Each user's style is switched on at log-in.

#include <string>
#include <vector>

#include "foundation/enums.h"
#include "platform/ui/color.h"

namespace zyl {

std::string Styles_Folder();
// True when more than the built-in style is known.
bool Styles_Loaded();
// Reads the style files once; a file without a readable sheet is skipped.
void Load_Styles();
// Load_Styles, then every known style name, "Windows" first.
void Get_Style_Names(std::vector<std::string>& names);
// Switches to the named style when styles are loaded, the name is known and it is not the active one.
// Always -1 (the answer is not used).
T_Result Set_Active_Style(const std::string& name);
const std::string& Active_Style();
// True when the active style is not "Windows" (any letter case).
bool Style_Is_Custom();
// Forgets the loaded styles and goes back to the standard look (tests, shut-down).
void Free_Styles();

platform::Color Style_Panel_Color();
platform::Color Style_Button_Font_Color();
platform::Color Style_Button_Hot_Font_Color();
platform::Color Style_Button_Focused_Color();
platform::Color Style_Button_Color();
platform::Color Style_Grid_Font_Color();
platform::Color Style_Grid_Selected_Font_Color();
platform::Color Style_Cell_Font_Color();
platform::Color Style_Cell_Focused_Color();
platform::Color Style_Grid_Color();

}  // namespace zyl
