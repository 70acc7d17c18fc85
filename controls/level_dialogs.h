#pragma once

// The dialogs that compose a levelled code (an account code of up to nine levels of fixed widths
// joined by a separator) or a segmented one for a code edit instead of typing it:
//   TLevel_Data      Shift+Space in a key control: a new code below a chosen father code.
//   TLevel_Seg_data  Ctrl+Space in a levelled control: the code level by level, each level checked
//                    against the code's master table.
//   TSegment_Data    Ctrl+Space in a segmented control: one control per segment.
// They work on their parent edit and write the composed code back into it; they are shown through
// the program's modal host (Show_Level_Data, Show_Level_Seg_Data, Show_Segment_Data), so tests
// script them by name.

#include <array>
#include <string>
#include <vector>

#include "foundation/enums.h"
#include "platform/ui/form.h"

namespace zyl {

namespace platform {
class PushButton;
}

class O_Control;
class O_EDIT;
class O_Num_EDIT;
class O_Flds;
class O_Format;
class O_Segment;

inline constexpr T_Result Err_Invalid_Field_Data = -1108;
inline constexpr T_Result Err_Code_Not_In_Master = -1106;

// What both dialogs share: the parent edit, OK and Cancel (Esc), the caption and the direction of
// the language.
class O_Level_Dialog : public platform::Form {
 public:
  O_Level_Dialog(platform::Component* owner, O_EDIT& parent);
  virtual void OK_BtnClick() = 0;
  virtual void Cancel_BtnClick();
  virtual void Language(T_Language language);
  void key_press(char32_t& ch) override;

  platform::PushButton* OK_Btn = nullptr;
  platform::PushButton* Cancel_Btn = nullptr;

 protected:
  void Place_Buttons(int ok_left, int ok_top, int cancel_left, int cancel_top);
  O_Format& Parent_Format() const;
  O_EDIT* F_Parent_Ctrl;
  T_Language f_lang = T_Language::LATIN;
};

class TLevel_Data : public O_Level_Dialog {
 public:
  TLevel_Data(platform::Component* owner, O_EDIT& parent);

  // The parent's code: LEVEL its level (at least 2), FATHER_ID the code cut one level higher,
  // ID_IN_LEVEL its own part at that level.
  void Copy_Ctrl2Form();
  // LEVEL changed: above the format's level count it is refused with -1108.
  T_Logic LEVELValidate();
  // FATHER_ID changed: it must exist in the master table and may not lie at the deepest level
  // (-1108); LEVEL becomes the level below it and ID_IN_LEVEL is emptied.
  T_Logic Valid_Ctrl_ID();
  // Only codes that may have children, one level above LEVEL.
  void Father_Search_Filter(O_Flds& filter) const;
  // The father's significant head, the separator, the part typed, then the empty code's rest.
  std::string New_Code() const;
  // OK: when FATHER_ID validates, the new code goes into the parent and the dialog closes.
  void OK_BtnClick() override;
  // Cancel empties FATHER_ID.
  void Cancel_BtnClick() override;
  void Language(T_Language language) override;

  O_Num_EDIT* LEVEL = nullptr;
  O_EDIT* FATHER_ID = nullptr;
  O_EDIT* ID_IN_LEVEL = nullptr;

 private:
  void Setup_Id_In_Level();
  int Level() const;
};

class TLevel_Seg_data : public O_Level_Dialog {
 public:
  static constexpr int Max_Levels = 9;
  // The state of a level: its code is not checked yet, exists in the master table, or is new (no
  // deeper level may follow a new one).
  enum class Level_State { Unchecked = 2, Found = 1, New_Code = 0 };

  TLevel_Seg_data(platform::Component* owner, O_EDIT& parent);

  // Hides the levels beyond the format's count, sets each up for its level and fills them from the
  // parent's code, each validated in turn.
  void Copy_Ctrl2Form();
  // A level may be typed only when every level before it holds something.
  T_Logic Ctrl_LevelPreValidate(int n);
  // A level's part: looked up as the code of levels 1..n; see the states above.
  T_Logic Ctrl_LevelValidate(int n);
  // Levels 1..k joined, with the separator between them.
  std::string Join_Levels(int k) const;
  // OK: the parent takes the joined code, normalised, and the names found for the levels.
  void OK_BtnClick() override;
  void Language(T_Language language) override;

  O_EDIT* Level_Ctrl(int n) const { return f_levels.at(static_cast<std::size_t>(n - 1)); }
  Level_State State(int n) const { return f_states.at(static_cast<std::size_t>(n - 1)); }

 private:
  void Set_State(int n, Level_State s) { f_states.at(static_cast<std::size_t>(n - 1)) = s; }
  T_Logic Check_Level(int n);
  int Count() const;
  void Copy_Descr2Name_Ctrl();
  std::array<O_EDIT*, Max_Levels> f_levels{};
  std::array<Level_State, Max_Levels> f_states{};
  std::array<std::string, Max_Levels> f_aname{}, f_lname{};
};

// A segmented code (segments taken from related dictionaries) composed in one control per segment:
// a combo box of the related dictionary's codes for a "TEXT" segment, otherwise a date edit, a
// numeric edit or a code edit by the related dictionary's data type; a text code with a search form
// has a companion box beside it showing the code's name. An automatic serial segment is shown only:
// the serial is given when the record is saved (Fill_Auto_Serial_Segment). Each segment control is
// named after the related dictionary's column in the parent's table, "DA_" + its id, and the dialog
// makes sure the parent's table has those columns.
class TSegment_Data : public O_Level_Dialog {
 public:
  TSegment_Data(platform::Component* owner, O_EDIT& parent);

  O_EDIT* Parent_Ctrl() const { return F_Parent_Ctrl; }
  // Another parent: the segment controls are built again for its format.
  void Parent_Ctrl(O_EDIT& parent);

  // The parent's code split into the segment controls: each takes its segment's size of characters,
  // leading blanks dropped, one more skipped after each when the format has a separator.
  void Copy_Ctrl2Segments();
  // Each segment's text padded with blanks to its size (and its names, from the companion box),
  // joined with the separator: the parent's new code, or an empty parent when every segment is
  // empty. The owner form's control bound to a segment's dictionary takes that segment's text.
  void Copy_Segments2Ctrl();
  // Each segment control bound to a dictionary writes its padded text into the owner form's
  // control bound to the same dictionary (the data-entry form runs it when its key validates).
  void Copy_Segments_Ctrls2Form_Ctrls();
  // Gives the automatic serial segments their numbers (the data-entry form runs it when it saves):
  // on a new record a serial is the highest stored in the parent's table among the rows of the same
  // company, the dictionary's filter and the same earlier segments, plus 1, zero-padded to the
  // segment's size; a record that exists keeps its serial. When a serial was given the parent takes
  // the joined code. 0, or the code of the failed read (nothing is changed then).
  T_Result Fill_Auto_Serial_Segment(bool record_exists);
  // A bound segment's code must exist in its dictionary's table (-1106); its companion takes the
  // code's names.
  T_Logic Valid_Segment(int n);
  void OK_BtnClick() override;
  void Language(T_Language language) override;

  int Count() const { return static_cast<int>(f_segments.size()); }
  // Counted from 1.
  O_Control* Segment_Ctrl(int n) const { return f_segments.at(static_cast<std::size_t>(n - 1)); }
  // The companion name box of segment n; null when it has none.
  O_Control* Name_Ctrl(int n) const { return f_names.at(static_cast<std::size_t>(n - 1)); }

 private:
  void Build_Controls();
  void Free_Controls();
  O_Segment* Segment(int n) const;
  // The segment's text, padded with blanks to its size.
  std::string Padded_Text(int n) const;
  std::string Join_Segments() const;
  // The owner form's control (not the parent) bound to the dictionary; null when none.
  O_Control* Form_Ctrl_Of(const std::string& dict_id) const;
  std::vector<O_Control*> f_segments;
  std::vector<O_Control*> f_names;
};

// Shows the dialog modally for the edit; LOGIC_TRUE when a code was written into it.
T_Logic Show_Level_Data(O_EDIT& parent);
T_Logic Show_Level_Seg_Data(O_EDIT& parent);
T_Logic Show_Segment_Data(O_EDIT& parent);

}  // namespace zyl
