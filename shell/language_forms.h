#pragma once

// The interface languages (System Tools > "Languages Settings", "Caption Texts"):
// - `TLang_settings` ("LANG_SETTINGS"): which of the five caption languages fills the first and the
//   second text slot and each slot's writing direction, stored as the system parameters "S_LANG1",
//   "S_LANG2", "S_Lang1_Direction", "S_Lang2_Direction" (module "00") by `Save_Lang_Settings`, taken
//   by the running program at once;
// - `TCAPTION_TEXT_EDIT` ("CAPTION_TEXT_EDIT"): every caption id of the program with its texts in the
//   five languages, the two chosen ones editable; the rows changed since the load are stored in
//   S_CAPTION_TEXT_TBL by `Save_Caption_Texts` and read at the next start.
// Both saves are checked in the service (the languages an administrator's or module super user's,
// the captions, texts every user of the company reads, an administrator's) and run as one unit of
// work.
//
// User-interface thread only.

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "forms/process_form.h"

namespace zyl {

class O_ComboBox;
class O_Custom_Grid;

inline constexpr int kCaption_Languages = 5;

struct T_Lang_Settings {
  int lang1 = 0, lang2 = 1;            // 0 .. 4
  int lang1_dir = 0, lang2_dir = 1;    // 0 right to left, 1 left to right
  bool save_lang = true, save_direction = true;
};

// The running program's settings.
T_Lang_Settings Current_Lang_Settings();
// Stores the ticked groups and gives them to the running program. A language outside 0 .. 4 or a
// direction other than 0 and 1 is refused (-1174) before anything is written.
T_Result Save_Lang_Settings(std::string_view session_id, const T_Lang_Settings& settings);

struct T_Caption_Row {
  std::string id;
  std::array<std::string, kCaption_Languages> texts;  // by language number
};

// The captions stored in S_CAPTION_TEXT_TBL, every category, by id.
T_Result Load_Caption_Texts(std::string_view session_id, std::vector<T_Caption_Row>& rows);
// Writes each row that has a text (a row without any is not written), the first failure undoing
// them all. Nothing and 0 without the table.
T_Result Save_Caption_Texts(std::string_view session_id, const std::vector<T_Caption_Row>& rows);

// The language choice boxes: "Lang 1" .. "Lang 5" valued "TEXT_L00" .. "TEXT_L04".
void Fill_Lang_Box(O_ComboBox& box);

class TLang_settings : public O_PForm {
 public:
  static constexpr const char* Form_Id = "LANG_SETTINGS";
  explicit TLang_settings(platform::Component* owner);
  O_ComboBox* Combo(std::string_view id) const;
  // The settings as the form shows them.
  T_Lang_Settings Shown() const;
  void Process();

 protected:
  void Set_Form_Defaults() override;

 private:
  void Start();
};

class TCAPTION_TEXT_EDIT : public O_PForm {
 public:
  static constexpr const char* Form_Id = "CAPTION_TEXT_EDIT";
  explicit TCAPTION_TEXT_EDIT(platform::Component* owner);
  O_ComboBox* Combo(std::string_view id) const;
  O_Custom_Grid* Grid() const { return f_grid; }
  // The grid row of the caption id; 0 when none.
  int Row_Of(std::string_view id) const;
  void Load_btnClick();
  // Stores the rows changed since the load.
  void Process();

 protected:
  void Set_Form_Defaults() override;

 private:
  T_Caption_Row Row_Texts(int row) const;
  // Only the columns of the two chosen languages are edited.
  void Apply_Editable();
  O_Custom_Grid* f_grid = nullptr;
  std::map<std::string, T_Caption_Row> f_loaded;
};

void Register_Language_Forms();

}  // namespace zyl
