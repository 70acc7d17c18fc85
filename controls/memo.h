#pragma once

// The multi-line text data control. Unlike the single-line edits a memo keeps an Arabic and a
// Latin text (two values) and shows the one of the control's language; typing changes only the
// shown language's text. Enter and Tab are never typed into a memo: they stay with the form's
// navigation.

#include <string>

#include "controls/basic_controls.h"
#include "controls/inner_focus.h"
#include "foundation/text.h"
#include "platform/ui/edits.h"

namespace zyl {

// The inner multi-line edit: written right to left for a right-to-left language.
class O_CustomMEMO : public O_Inner_Focus<platform::Memo> {
 public:
  explicit O_CustomMEMO(platform::Component* owner);

  T_Language Language() const { return f_language; }
  void Language(T_Language language);
  // 1 left to right, 0 right to left.
  int Direction() const { return f_direction; }
  platform::Alignment Alignment() const { return alignment(); }
  void Alignment(platform::Alignment a);

  // The three-dimensional look the display defaults ask for (a memo in a grid is flat).
  bool Ctl3D() const { return f_ctl3d; }
  void Ctl3D(bool v) { f_ctl3d = v; }

  void key_press(char32_t& ch) override;

 private:
  bool f_ctl3d = false;
  T_Language f_language = T_Language::LANG_NONE;
  int f_direction = 1;
};

class O_PreMEMO : public O_Basic_caption_Control {
 public:
  explicit O_PreMEMO(platform::Component* owner);

  O_CustomMEMO* Memo() const { return f_memo; }

  // One line appended to the text of a language (or of the control's language).
  void add_lang_text(T_Language language, const std::string& text);
  void add_atext(const std::string& text) { add_lang_text(T_Language::ARABIC, text); }
  void add_ltext(const std::string& text) { add_lang_text(T_Language::LATIN, text); }
  void add_text(const std::string& text) { add_lang_text(Language(), text); }
  // The control's-language text on one line: line breaks become blanks.
  std::string memo_astext() const;
  void fill_from_stringlist(const T_Strings& list);
  void fill2stringlist(T_Strings& list) const;

  // --- overrides
  void Set_Ctrl_Type() override { Ctrl_Type(T_Control_Type::IS_MEMO_CTRL); }
  using O_Basic_caption_Control::Language;
  void Language(T_Language language) override;
  void Clear_Data() override;
  using O_Basic_caption_Control::Ctrl_Mode;
  void Ctrl_Mode(T_Control_Mode mode) override;
  using O_Basic_caption_Control::Edit_Color;
  void Edit_Color(platform::Color c) override;
  platform::Color Edit_Color() const override;
  void Buffer2Screen(T_Language language) override;
  void Screen2Buffer() override;
  void ChangeScale(int m, int d) override;
  // The display settings were saved: the edit colours and the 3-D look again.
  void Display_Settings_Changed();

 protected:
  void bounds_changed() override;

 private:
  struct Colors {
    bool ctl3d = false;
    platform::Color edit = 0xFFFFFF;
    platform::Color disabled = platform::clBtnFace;
  };
  Colors Edit_Colors() const;
  O_CustomMEMO* f_memo = nullptr;
};

// The designer's memo.
class O_MEMO : public O_PreMEMO {
 public:
  explicit O_MEMO(platform::Component* owner) : O_PreMEMO(owner) {}
};

}  // namespace zyl
