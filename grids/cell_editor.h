#pragma once

// The in-place editor a column lays over its current cell. Each column kind owns one; it shows only
// while its column has the grid's focus.
//
// The editors are the controls layer's data controls: the masked edit box (text and code columns),
// the numeric edit, the date edit, the check box and the memo, each with its caption hidden. The
// button column keeps a platform push button. Behind this small interface a column never touches a
// widget.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/enums.h"
#include "platform/ui/component.h"
#include "platform/ui/control.h"

namespace zyl {

class O_Control;

class O_Cell_Editor {
 public:
  O_Cell_Editor() = default;
  O_Cell_Editor(const O_Cell_Editor&) = delete;
  O_Cell_Editor& operator=(const O_Cell_Editor&) = delete;
  virtual ~O_Cell_Editor() = default;

  // The widget; null once its parent (the grid) freed it.
  virtual platform::WinControl* Control() const = 0;
  // The widget that takes the keyboard focus and the keys (the inner box of a data control).
  virtual platform::WinControl* Key_Control() const { return Control(); }
  // The value as text, per language. A single-valued column reads and writes the Latin one.
  virtual std::string Value_Text(T_Language language) const = 0;
  // Sets the value without firing On_Change.
  virtual void Set_Value_Text(T_Language language, std::string_view text) = 0;
  // Which language's value the widget shows (the column's language).
  virtual void Language(T_Language language);
  T_Language Language() const { return f_language; }

  // Hidden modes hide the widget; displayed modes show it read-only; the others show it editable.
  T_Control_Mode Mode() const { return f_mode; }
  virtual void Mode(T_Control_Mode mode);
  // Empties the value (the widget's data reset).
  virtual void Reset();
  // Places the widget (client coordinates of the grid), setting only what differs.
  virtual void Place(int left, int top, int width, int height);
  bool Focus();
  // Selects the whole value shown, so that what the user types next replaces it.
  virtual void Select_All() {}

  // The controls layer's data control behind the editor; null for a plain widget.
  virtual O_Control* Data_Control() const { return nullptr; }

  // Fired after the user changed the value.
  std::function<void()> On_Change;
  // Fired by the editor's own button (the date edit's calendar button); without a handler the
  // button does what it does on a form.
  std::function<void()> On_Fire_Button;

 protected:
  virtual void Apply_Read_Only(bool read_only) {}
  T_Language f_language = T_Language::LATIN;
  T_Control_Mode f_mode = T_Control_Mode::CONTROL_IS_HIDDEN;
};

// Factories: the widget is owned by `owner` (the column) and shown inside `parent` (the grid).
std::unique_ptr<O_Cell_Editor> New_Edit_Editor(platform::Component* owner, platform::WinControl* parent,
                                               bool numeric);
// The text box with a search button; the button and F5 in the box report to On_Fire_Button.
std::unique_ptr<O_Cell_Editor> New_Search_Editor(platform::Component* owner, platform::WinControl* parent);
// The date edit, its calendar button reporting to On_Fire_Button.
std::unique_ptr<O_Cell_Editor> New_Date_Editor(platform::Component* owner, platform::WinControl* parent);
std::unique_ptr<O_Cell_Editor> New_Check_Editor(platform::Component* owner, platform::WinControl* parent);
std::unique_ptr<O_Cell_Editor> New_Memo_Editor(platform::Component* owner, platform::WinControl* parent);
// A data control made by the caller (owned by the column, shown inside the grid) as the editor.
class O_Control;
std::unique_ptr<O_Cell_Editor> New_Control_Editor(O_Control* control);
// The data control behind an editor made by New_Control_Editor (or the factories above); null
// for a button editor or once the widget is gone.
O_Control* Editor_Data_Control(const O_Cell_Editor* editor);
// A push button: Value_Text is its caption; On_Change fires on a click.
std::unique_ptr<O_Cell_Editor> New_Button_Editor(platform::Component* owner, platform::WinControl* parent);

}  // namespace zyl
