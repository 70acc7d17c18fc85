#pragma once

// The framework's buttons. O_custom_btn is a bilingual window-less control that shows itself
// through an inner platform button laid exactly over it (a speed button or a shape button); it adds
// a caption in two languages ("<" and ">" swapped when the layout is mirrored), an optional
// word-wrapped caption, a glyph from a bitmap resource, a short key, before- and after-click
// events, a security action, and after every click it fires the named-action registry under its
// name. o_button first checks the form's current control. O_PRESpeedBtn and O_CustomSpeedBtn are
// plain speed buttons with an id, a short key and before- and after-click events.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/graphic_controls.h"
#include "dictionary/ctrl_services.h"
#include "foundation/enums.h"
#include "platform/ui/buttons.h"
#include "platform/ui/keys.h"

namespace zyl {

class O_custom_btn_Services;
class O_Secured_Form;

class O_custom_btn;

using t_logic_event = std::function<void(T_Logic& result)>;
enum class t_button_type { btnormal, btshape };

// Breaks a caption between words so that each line fits the width less 5 pixels; the word that
// overflows starts the new line. A text that fits is kept as it is.
std::string Wrap_Text_To_Width(platform::Canvas& canvas, const std::string& text, int width);

// The inner buttons always take the bounds of the button that owns them.
class o_speedbutton : public platform::SpeedButton {
 public:
  o_speedbutton(platform::Component* owner, O_custom_btn* parent_btn);
  O_custom_btn* parent_btn() const { return f_parent_btn; }
  std::string btn_id() const;
  void set_bounds(int left, int top, int width, int height) override;

 private:
  O_custom_btn* f_parent_btn;
};

class o_shape_button : public platform::ShapeButton {
 public:
  o_shape_button(platform::Component* owner, O_custom_btn* parent_btn);
  O_custom_btn* parent_btn() const { return f_parent_btn; }
  std::string btn_id() const;
  void set_bounds(int left, int top, int width, int height) override;
  // Kept for the owning button; nothing else reads them.
  bool flat = false;
  platform::ButtonLayout layout = platform::ButtonLayout::blGlyphLeft;
  int margin = -1;
  int spacing = 4;

 private:
  O_custom_btn* f_parent_btn;
};

// A button's glyph as control security reads it (its editor shows it beside the button's caption).
// The picture is read at each call, so a glyph the button takes later shows too.
class O_Button_Glyph : public O_Ctrl_Bitmap {
 public:
  explicit O_Button_Glyph(std::function<const platform::Bitmap&()> source) : f_source(std::move(source)) {}
  bool Empty() const override { return f_source().empty(); }
  std::string BMP_Bytes() const override;

 private:
  std::function<const platform::Bitmap&()> f_source;
};

class O_custom_btn : public O_Graphics {
 public:
  explicit O_custom_btn(platform::Component* owner);
  ~O_custom_btn() override;

  t_button_type button_type() const { return f_button_type; }
  void button_type(t_button_type type);
  // The inner button of the current type.
  platform::WinControl* Inner() const;
  o_speedbutton* Speed_Button() const { return f_btn.get(); }
  o_shape_button* Shape_Button() const { return f_shape_btn.get(); }

  const std::string& ResID() const { return F_ResID; }
  void ResID(const std::string& id);
  const std::string& ID() const { return F_ControlID; }
  void ID(const std::string& id) { F_ControlID = id; }
  const std::string& Btn_Id() const { return F_Btn_Id; }
  // The id, or the component name when it is empty; upper-cased.
  std::string btn_name() const;
  std::string btn_caption() const;
  void btn_caption(const std::string& text);
  const platform::Bitmap& Glyph() const;
  // Writing a glyph clears ResID.
  void Glyph(const platform::Bitmap& glyph);
  bool Down() const;
  void Down(bool down);
  bool Enabled() const;
  void Enabled(bool enabled);
  bool Visible() const;
  void Visible(bool visible);
  bool wordwrap() const { return f_wordwrap; }
  void wordwrap(bool wrap);

  platform::ShortCut ShortCut() const { return platform::make_short_cut(F_Key, F_Shift); }
  void ShortCut(platform::ShortCut sc);
  const std::string& Short_Key() const { return F_Short_Key; }
  void Short_Key(const std::string& text);
  T_Ctrl_Security Ctrl_Security() const { return F_Ctrl_Security; }
  void Ctrl_Security(T_Ctrl_Security s) { F_Ctrl_Security = s; }
  T_Security_Action Security_Action() const { return F_Security_Action; }
  void Security_Action(T_Security_Action action);

  t_logic_event Before_Click;
  t_logic_event After_Click;
  // What the designer's OnClick does (run by the inner button's click).
  platform::NotifyEvent OnClick;

  void Click_Button() { click(); }
  // The caption of the button's language into the inner button (wrapped when asked).
  void Refresh_Caption();

  // --- overrides
  void set_name(const std::string& name) override;
  void set_parent(platform::WinControl* p) override;
  void set_bounds(int left, int top, int width, int height) override;
  void invalidate() override;
  void Graphic_Caption_Changed() override;
  void Graphic_Hint_Changed() override;
  using O_Graphics::Language;
  void Language(T_Language language) override;
  void Graphic_Language_Refresh() override;
  void Draw_Caption(platform::Canvas&) override {}
  void Graphic_Mirror() override;
  void Graphic_Apply_Defaults() override;
  void click() override;
  void paint(platform::Canvas&) override {}

 protected:
  // The inner button's own click (which runs OnClick), without the framework's steps.
  void Inner_Click();

 private:
  void Make_Inner();
  // Owned by the button and shown on its parent, so the parent may free them first.
  platform::ComponentRef<o_speedbutton> f_btn;
  platform::ComponentRef<o_shape_button> f_shape_btn;
  t_button_type f_button_type = t_button_type::btnormal;
  std::string F_ResID;
  std::uint16_t F_Key = 0;
  platform::ShiftState F_Shift;
  std::string F_ControlID;
  std::string F_Btn_Id;
  std::string F_Short_Key;
  T_Ctrl_Security F_Ctrl_Security = T_Ctrl_Security::csNotSecured;
  T_Security_Action F_Security_Action = T_Security_Action::saNon;
  bool f_wordwrap = false;
  bool f_inner_clicking = false;
};

// A button that refuses the click while the form's focused control holds an invalid value.
class o_button : public O_custom_btn {
 public:
  using O_custom_btn::O_custom_btn;
  void click() override;
};

class O_PRESpeedBtn : public platform::SpeedButton {
 public:
  using platform::SpeedButton::SpeedButton;
};

class O_CustomSpeedBtn : public O_PRESpeedBtn {
 public:
  using O_PRESpeedBtn::O_PRESpeedBtn;
  int Id() const { return F_Id; }
  void Id(int id) { F_Id = id; }
  platform::ShortCut ShortCut() const { return platform::make_short_cut(F_Key, F_Shift); }
  void ShortCut(platform::ShortCut sc);
  // The platform's, plus the short key of another O_CustomSpeedBtn.
  void Assign(const O_CustomSpeedBtn& source);
  t_logic_event Before_Click;
  t_logic_event After_Click;
  void Click_Button() { click(); }
  void click() override;

 private:
  std::uint16_t F_Key = 0;
  platform::ShiftState F_Shift;
  int F_Id = 0;
};

// The first o_button of the form (searched through owned components, depth first) whose Btn_Id is
// the id, ignoring case; null when none.
o_button* Find_Form_Button(platform::Component& form, std::string_view id);

// What a form holds beyond its own components for control security: the buttons of its toolbar
// (the form engine's, seen through the security services) and its sub-forms with theirs.
struct T_Secured_Form_Parts {
  struct Sub_Form {
    platform::Form* Form = nullptr;
    std::vector<O_custom_btn_Services*> Toolbar;
  };
  // The name the form's security rows are kept under; empty: the form's component name.
  std::string Name;
  std::vector<O_custom_btn_Services*> Toolbar;  // in order; not owned
  std::vector<Sub_Form> Sub_Forms;
};

// The user's control security on the form's buttons: those of its toolbar, then the o_buttons among
// its components (owned components, depth first), then those of each sub-form the same way. A
// visible button whose Ctrl_Security asks for it takes the first action of the user's (or the
// user's groups') entry under its id, and a csSecured button without a choice is switched off. The
// form engine runs it when a form starts. 0, or the code of a read that failed.
T_Result Apply_Button_Security(platform::Form& form, std::string_view session_id, std::string_view user_id,
                               const T_Secured_Form_Parts& parts = {});
// The form as control security sees it (what Apply_Button_Security secures: its toolbar, its own
// buttons, its sub-forms with theirs), for the editor of its security rows. It keeps its own views
// of the buttons; the form, its sub-forms and the toolbar services must outlive it.
std::unique_ptr<O_Secured_Form> Secured_Form_Of(platform::Form& form, std::string_view session_id,
                                                const T_Secured_Form_Parts& parts);

}  // namespace zyl
