#pragma once

// Changing how an entry's codes are shaped: its caption, the widths of its levels and their
// separator, zero padding, edit mask, decimals, automatic numbering, or the segments (codes of other
// dictionaries) a segmented code is made of. The code format form gathers a T_Code_Format_Def and
// hands it to Save_Code_Format, which alone writes it.
//
// Codes already stored were cut by the format in force: a new format would read them wrongly. So an
// entry whose table holds codes keeps its format (CODE_HAS_DATA), and every check runs before
// anything is written; the entry, its definition row and its segment rows change together or not
// at all. The formats are the administrators' (or a module super user's): the service checks it.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/dict_entry.h"
#include "foundation/enums.h"

namespace zyl {

// "The Code has data .. "
inline constexpr T_Result CODE_HAS_DATA = -1124;
// "TOTAL LENGTH IS MORE THAN ID CODE LENGTH"
inline constexpr T_Result CODE_TOO_WIDE = -1150;
// "Empty Level in The Middle is not Allowed "
inline constexpr T_Result EMPTY_MIDDLE_LEVEL = -1151;
// "Format length is greater than the width"
inline constexpr T_Result MASK_TOO_LONG = -1178;

inline constexpr int Code_Format_Levels = 9;
// The least width a code may always take, whatever the entry's own maximum.
inline constexpr int Code_Format_Min_Max_Width = 20;

// One segment of a segmented code, in order: the dictionary its part is a code of, shown as "CODE"
// or "TEXT", an additional field, an automatic serial.
struct T_Code_Segment_Def {
  std::string Related_Dict;
  std::string Show_Type = "CODE";
  T_Logic Obj_Add = LOGIC_FALSE;
  T_Logic Auto_Serial = LOGIC_FALSE;
};

struct T_Code_Format_Def {
  std::string ACaption, LCaption;
  T_Logic Force_Text = LOGIC_FALSE;
  std::array<int, Code_Format_Levels> Levels{};  // widths of levels 1..9; 0 is an empty level
  std::string Separator;                         // empty: none
  T_Logic Pad_Zero = LOGIC_FALSE;
  std::string Edit_Format;
  int Decimals = 0;  // numeric entries only
  T_Logic Auto_Serial = LOGIC_FALSE;
  std::string Start_Num;
  std::string Prefix_Dict_Id;
  T_Logic Use_System_Prefix = LOGIC_FALSE;
  T_Logic Segmented = LOGIC_FALSE;
  int Data_Sec_Type = 0;  // 0 the listed codes are denied, 1 only they are allowed
  std::vector<T_Code_Segment_Def> Segments;
};

// The entry's format as the form shows it.
T_Code_Format_Def Read_Code_Format(const O_Dict& dict);

// EMPTY_MIDDLE_LEVEL when an empty level lies under a filled one, else 0.
T_Result Check_Code_Levels(const std::array<int, Code_Format_Levels>& levels);
// The levels up to the first empty one, plus a separator between each two of them.
int Code_Levels_Width(const std::array<int, Code_Format_Levels>& levels, bool separator);
// The segments' dictionaries' widths, plus a separator between each two segments that have a
// dictionary.
int Code_Segments_Width(std::string_view session_id, const std::vector<T_Code_Segment_Def>& segments,
                        bool separator);
// The width the format gives a code.
int Code_Format_Width(std::string_view session_id, const T_Code_Format_Def& def);
// The widest code the entry allows: its own maximum, never below Code_Format_Min_Max_Width.
int Code_Format_Max_Width(const O_Dict& dict);

// Writes the format into the session's entry, its definition row and its segment rows (a format
// that is not segmented keeps no segment rows; the entry's additional-data rows stay), in one unit of
// work; the segments' columns are then added to the entry's table. Refused, with nothing changed:
// ADMIN_ONLY, EMPTY_MIDDLE_LEVEL, MASK_TOO_LONG, CODE_TOO_WIDE, CODE_HAS_DATA; a failed write answers
// its code and leaves the entry as it was.
T_Result Save_Code_Format(std::string_view session_id, O_Dict& dict, const T_Code_Format_Def& def);

// How the documents of a voucher entry are numbered: the number's width and zero padding, the kind
// of automatic serial ("" none, "C" continuous, "Y" yearly, "P" per period, "L" daily), its first
// number, the site prefix, the user's id as a prefix of a width, and the prefix dictionary (a field
// of the document whose code heads the number).
struct T_Voucher_Number_Def {
  int Width = 0;
  T_Logic Pad_Zero = LOGIC_FALSE;
  std::string Auto_Type;
  std::string Start_Num;
  T_Logic Use_System_Prefix = LOGIC_FALSE;
  T_Logic Use_User_Prefix = LOGIC_FALSE;
  int User_Width = 0;
  std::string Prefix_Dict_Id;
};

T_Voucher_Number_Def Read_Voucher_Number(const O_Dict& dict);
// Writes the numbering into the session's entry and its definition row in one unit of work. Refused,
// with nothing changed: ADMIN_ONLY, CODE_HAS_DATA (documents of the entry exist); a failed write
// answers its code and leaves the entry as it was. The user prefix off keeps width 0.
T_Result Save_Voucher_Number(std::string_view session_id, O_Dict& dict, const T_Voucher_Number_Def& def);

}  // namespace zyl
