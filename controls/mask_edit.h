#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "controls/data_control.h"
#include "platform/ui/edits.h"
#include "platform/ui/keys.h"

namespace zyl {

// Entry types of the single-line edit box are T_Type (foundation/enums.h); places of a mask:
enum class T_PlaceType : std::uint8_t { ptFIXED, ptChar, ptdigit };
struct T_Place {
  T_PlaceType kind = T_PlaceType::ptFIXED;
  char32_t ch = 0;
};

// The text model behind the edit box: a plain box, a masked box (digit places, character places
// and literals) or a numeric box (fixed decimals, optional sign, thousands separators while the box
// is not focused). In the masked and numeric types every key is read here and the platform edit
// only shows the text. Positions and widths count characters, never bytes.
class O_Mask_Model {
 public:
  // What a key did: the platform edit should handle it, it was handled here, or nobody handles it
  // (Tab: left to the form's focus moves).
  enum class Key_Result { kPlatform, kHandled, kPassOn };

  O_Mask_Model();

  // ---- settings ----
  T_Type type() const { return type_; }
  void set_type(T_Type t);
  const std::string& mask() const { return mask_; }
  void set_mask(const std::string& mask);
  char32_t blank() const { return blank_; }
  void set_blank(char32_t ch);
  int width() const { return width_; }
  bool set_width(int w);  // false when refused
  int decimals() const { return decimals_; }
  bool set_decimals(int d);  // false when refused
  bool is_signed() const { return signed_; }
  void set_signed(bool v);
  bool thousand_separators() const { return thousands_; }
  void set_thousand_separators(bool v);
  bool read_only() const { return read_only_; }
  void set_read_only(bool v) { read_only_ = v; }
  // A password box never gives its text away (no copy, no cut, no drag).
  bool password() const { return password_; }
  void set_password(bool v) { password_ = v; }
  // The maximum length in characters: none (0) in a plain box unless set, the mask length, or the width.
  int max_length() const;
  void set_normal_max_length(int n) { normal_max_ = n; }

  // ---- the mask ----
  int Mask_Length() const { return static_cast<int>(places_.size()); }
  // Place n counted from 1, with the text's character at a digit or character place (0 when short).
  T_Place Get_Place(int n) const;
  std::string Empty_Mask_Text() const;
  // The first editable place (counted from 0) still empty (the blank, or past the text); the first
  // place of an empty code padded with zeros; -1 when the mask is full.
  int First_Free_Place() const;
  std::string Zero_Text() const;
  // The width a numeric text takes on screen, its separators included when they are turned on.
  int Display_Width(const std::string& text) const;

  // ---- the text ----
  const std::string& text() const { return text_; }
  // Writes a text by the type's rules (masked check, numeric check and rounding); raises the change.
  void set_text(const std::string& t);
  void Set_Text_Silently(const std::string& t);
  void Reset_Text();
  long double AsNum() const;
  int caret() const { return caret_; }
  void set_caret(int pos);
  int sel_length() const { return sel_len_; }
  void select(int start, int length);
  bool focused() const { return focused_; }
  void focus_enter();
  void focus_exit();
  void ResetPos();

  // ---- keys ----
  Key_Result key_down(std::uint16_t key, platform::ShiftState shift);
  Key_Result key_press(char32_t ch);

  // The change notification and the clipboard (the edit box wires the platform clipboard).
  std::function<void()> on_change;
  std::function<std::string()> clipboard_text;
  std::function<void(const std::string&)> set_clipboard_text;

 private:
  void display(const std::string& t);
  void write_mask_text(const std::string& t);
  void write_numeric_text(const std::string& t);
  std::optional<std::string> numeric_text(const std::string& t) const;
  std::string with_separators(const std::string& t) const;
  bool editable(int pos) const;  // pos counted from 0
  int next_editable(int pos) const;
  int prev_editable(int pos) const;
  int first_editable() const;
  void delete_places(int start, int count);
  void delete_chars(int start, int count);
  void mask_type(char32_t ch);
  void numeric_type(char32_t ch);
  void delete_selection_or(bool backspace);

  T_Type type_ = T_Type::tNormal;
  std::string mask_;
  std::vector<T_Place> places_;
  char32_t blank_ = U' ';
  int width_ = 10;
  int decimals_ = 2;
  bool signed_ = true;
  bool thousands_ = false;
  bool read_only_ = false;
  bool password_ = false;
  int normal_max_ = 0;
  std::string text_;
  int caret_ = 0;
  int sel_len_ = 0;
  bool focused_ = false;
};

// The edit box over the platform edit: keys go to the model, which then shows its text, caret and
// selection in the platform edit. Focus and changes reach its data control as for every inner edit.
class O_CustomMaskEdit : public O_Inner_Edit {
 public:
  explicit O_CustomMaskEdit(platform::Component* owner);

  O_Mask_Model& model() { return model_; }
  const O_Mask_Model& model() const { return model_; }

  T_Type EntryRequired() const { return model_.type(); }
  void Set_EntryRequired(T_Type t);
  void Set_EditMask(const std::string& mask);
  bool Set_DigitWidth(int w);
  bool Set_Decimals(int d);
  void Set_Signed(bool v);
  void Set_Thousand_Separators(bool v);
  void Set_Mask_Blank(char32_t ch);
  void Set_Password(bool v);
  // Shows a text (by the type's rules) without raising the change notification.
  void Set_Text(const std::string& t);
  long double AsNum() const { return model_.AsNum(); }
  void ResetPos();
  void round_corners() {}

  void key_down(std::uint16_t& key, platform::ShiftState shift) override;
  void key_press(char32_t& ch) override;
  bool do_enter() override;
  bool do_exit() override;
  void mouse_up(platform::MouseButton button, platform::ShiftState shift, int x, int y) override;

 private:
  int Platform_Max_Length() const;
  void pull();  // the platform edit's text and caret into the model
  void push();  // the model's text and caret onto the platform edit
  O_Mask_Model model_;
  bool pushing_ = false;
  bool showing_ = false;  // Set_Text is showing a value: no change notification
};

}  // namespace zyl
