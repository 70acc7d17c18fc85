#pragma once

// Definition files: an installation adds controls, grids and grid columns to a form, or changes the
// properties of the controls it has, with an INI file in the data folder's "INI/" folder, without a
// new program. "<FORM>_<company>.FRM" is read when the form starts; "<FORM>_INI_CTRL_<company>.FRM"
// holds the controls of a definition form's additional-data window (and serves the form itself when
// its own file holds no section). One section per control, grid or column; the section name is the
// default control name.
//
// The files lie in a folder every user writes to, so what they hold is read as data: every control,
// field, column and table-letter name must be a plain name (letters, digits, "_"), a grid's table one
// of the registered logical tables, a new column's type one of the data type codes; a section that
// fails is skipped, and the form says which and why (in a message once it has started, and in the
// error log). Nothing in a file is ever run as SQL. The columns of new saved controls and columns
// (text of size 100 by their type code) are added to their tables only when an administrator opens
// the form; for anyone else a control whose column is still missing is shown but not saved.

#include <string>
#include <string_view>

#include "foundation/enums.h"
#include "foundation/text.h"

namespace zyl {

class O_Custom_Grid;
class O_DEForm;
class O_Ini_Section;
class O_MedForm;
class O_Column;

// The files' full names for the form in its session (each part through the name filter).
std::string Frm_File_Name(const O_MedForm& form);
std::string Frm_Ini_Ctrl_File_Name(const O_MedForm& form);

// Reads the file into the form: -1 when the file has no sections, else 0.
T_Result Load_Frm_File(const std::string& file_name, O_MedForm& form);
// A report criteria form's file: -1 when it is missing or holds no section; its ADVANCE_BTN_SEC
// section's DICT list goes to the form's advanced search.
T_Result Load_RQ_Form_From_Ini(const std::string& file_name, O_MedForm& form);
// The form's own file (a report criteria form's through Load_RQ_Form_From_Ini): 0 when it is
// missing, else the reader's answer.
T_Result Load_Form_From_Ini(O_MedForm& form);
// The form's "_INI_CTRL_" file read into the form itself: -1 when it is missing.
T_Result Load_Form_Ini_Ctrls(O_MedForm& form);
// The definition form's "_INI_CTRL_" file read into its additional-data window: -1 when it is
// missing or the form has no such window.
T_Result Load_Additional_Ini_Ctrls(O_DEForm& form);

// What the form's start does: the form's own file, and its "_INI_CTRL_" file when its own holds no
// section. Once per form.
void Read_Form_Definition_Files(O_MedForm& form);

// The sections of the last read that were skipped, each "[SECTION]: why" (for the form's message).
const T_Strings& Frm_Refused_Sections(const O_MedForm& form);

}  // namespace zyl
