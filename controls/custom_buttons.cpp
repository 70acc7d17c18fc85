/*
 * A form button here is two controls: an O_custom_btn, which holds the captions, shortcut, events
 * and security state, and an inner speed or shape button laid exactly over it, which holds the
 * shown text, glyph, font, enabled and down state. Changes to the outer control are passed on to
 * the inner one, the text through Refresh_Caption and the place through set_bounds. A click on the
 * inner button goes to the outer click(), which runs the events and clicks the inner button again
 * to reach OnClick. The last part wraps a form's buttons in views through which control security
 * reads and switches them.
 */
#include "controls/custom_buttons.h"

#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include "controls/font_texts.h"
#include "controls/timers.h"
#include "database/display_defaults.h"
#include "dictionary/ctrl_security.h"
#include "dictionary/ctrl_services.h"
#include "foundation/text.h"
#include "platform/ui/form.h"
#include "platform/ui/graphics.h"
#include "platform/ui/services.h"

namespace zyl {

std::string Wrap_Text_To_Width(platform::Canvas& canvas, const std::string& text, int width) {
  // The text has to fit, with one trailing space, into the width less 5: at width 40 it may
  // measure up to 35. A text that fits keeps its own spacing and line breaks.
  if (canvas.text_width(text + " ") <= width - 5) return text;
  std::istringstream words(text);
  std::string result, line, w;
  // Reading word by word drops the text's own line breaks and repeated spaces. Each word is
  // written with one space after it, so a text that went through this loop ends in a space.
  while (words >> w) {
    line += " " + w;
    if (canvas.text_width(line) > width - 5) {
      result += "\r\n";
      line.clear();
    }
    result += w + " ";
  }
  return result;
}

// ---------------------------------------------------------------------------------------------
// Inner buttons

namespace {

// An inner button lies exactly over the button that owns it; without one it keeps what it is given.
platform::Rect Inner_Bounds(const O_custom_btn* owner, int left, int top, int width, int height) {
  return owner ? owner->bounds_rect() : platform::Rect::from_bounds(left, top, width, height);
}

std::string Inner_Btn_Id(const O_custom_btn* owner, const platform::Component& inner) {
  return owner ? owner->Btn_Id() : inner.name();
}

}  // namespace

o_speedbutton::o_speedbutton(platform::Component* owner, O_custom_btn* parent_btn)
    : platform::SpeedButton(owner), f_parent_btn(parent_btn) {}

std::string o_speedbutton::btn_id() const {
  return Inner_Btn_Id(f_parent_btn, *this);
}

// With an owning button the four arguments are ignored, which is why O_custom_btn calls this with
// zeros: the call means "lie over your owner again".
void o_speedbutton::set_bounds(int left, int top, int width, int height) {
  const platform::Rect r = Inner_Bounds(f_parent_btn, left, top, width, height);
  platform::SpeedButton::set_bounds(r.left, r.top, r.width(), r.height());
}

o_shape_button::o_shape_button(platform::Component* owner, O_custom_btn* parent_btn)
    : platform::ShapeButton(owner), f_parent_btn(parent_btn) {
  set_bevel_color(platform::clBtnShadow);
  set_bevel_width(1);
  set_shadow_depth(1);
  set_color(static_cast<platform::Color>(0xC0C0C0));
}

std::string o_shape_button::btn_id() const {
  return Inner_Btn_Id(f_parent_btn, *this);
}

void o_shape_button::set_bounds(int left, int top, int width, int height) {
  const platform::Rect r = Inner_Bounds(f_parent_btn, left, top, width, height);
  platform::ShapeButton::set_bounds(r.left, r.top, r.width(), r.height());
}

// ---------------------------------------------------------------------------------------------
// O_custom_btn

O_custom_btn::O_custom_btn(platform::Component* owner) : O_Graphics(owner) {
  f_control_type = T_Control_Type::IS_BUTTON;
  Make_Inner();
  // Sizing comes after Make_Inner so that the inner button exists and is moved along with this
  // one.
  set_bounds(left(), top(), 40, 25);
}

// Make_Inner keeps at most one of the two inner buttons; deleting the other, a null pointer, does
// nothing.
O_custom_btn::~O_custom_btn() {
  delete f_btn.get();
  delete f_shape_btn.get();
}

platform::WinControl* O_custom_btn::Inner() const {
  if (f_button_type == t_button_type::btshape) return f_shape_btn.get();
  return f_btn.get();
}

void O_custom_btn::button_type(t_button_type type) {
  if (type == f_button_type && Inner()) return;
  f_button_type = type;
  Make_Inner();
}

// Makes sure the inner button matches f_button_type. One of the right kind is kept as it is;
// otherwise the other kind is deleted and its pointer cleared before the new one is built, so
// Inner() cannot return a deleted button.
void O_custom_btn::Make_Inner() {
  platform::WinControl* inner = nullptr;
  if (f_button_type == t_button_type::btnormal) {
    if (f_btn) return;
    delete f_shape_btn.get();
    f_shape_btn = nullptr;
    f_btn = new o_speedbutton(this, this);
    inner = f_btn.get();

  } else {
    if (f_shape_btn) return;
    delete f_btn.get();
    f_btn = nullptr;
    f_shape_btn = new o_shape_button(this, this);
    inner = f_shape_btn.get();

  }
  // A click on the inner button is the button's click (with its events and the registry); inside
  // that click the inner button's own click runs the designed OnClick.
  inner->on_click = [this](platform::Component&) {
    if (!f_inner_clicking) {
      click();
    } else if (OnClick) {
      OnClick(*this);
    }
  };
  inner->set_show_hint(true);
  inner->set_parent_font(false);
  // The inner button is a child of this button's parent, not of this button. The parent has to be
  // set before Refresh_Caption, which does nothing for an inner button without one.
  if (parent()) inner->set_parent(parent());
  inner->set_bounds(0, 0, 0, 0);
  Refresh_Caption();
}

void O_custom_btn::set_name(const std::string& name) {
  O_Graphics::set_name(name);
  // The button id follows the name, so an id that should differ from the name has to be set after
  // the name.
  F_Btn_Id = name;
}

void O_custom_btn::set_parent(platform::WinControl* p) {
  O_Graphics::set_parent(p);
  if (platform::WinControl* inner = Inner(); inner && p) {
    inner->set_parent(p);
    inner->set_bounds(0, 0, 0, 0);
    Refresh_Caption();
  }
  // Both controls share a parent and cover the same rectangle, so at design time this one is
  // brought in front of its inner button.
  if (designing()) bring_to_front();
}

void O_custom_btn::set_bounds(int left, int top, int width, int height) {
  // The old width is read before the base call changes it. A wrapped caption depends on the width
  // alone, so a move or a change of height does not need a new caption.
  const int old_width = this->width();
  O_Graphics::set_bounds(left, top, width, height);
  if (platform::WinControl* inner = Inner(); inner && inner->bounds_rect() != bounds_rect())
    inner->set_bounds(0, 0, 0, 0);
  if (width != old_width) Refresh_Caption();
}

void O_custom_btn::invalidate() {
  O_Graphics::invalidate();
  if (platform::WinControl* inner = Inner()) inner->invalidate();
}

// The upper-case name under which click() reports the button to process_global_event: the control
// id when there is one, otherwise the component name.
std::string O_custom_btn::btn_name() const {
  return Upper_Text(F_ControlID.empty() ? name() : F_ControlID);
}

std::string O_custom_btn::btn_caption() const {
  platform::WinControl* inner = Inner();
  return inner ? inner->text() : std::string();
}

// Changes the shown text but not the stored captions, so the next Refresh_Caption replaces it.
void O_custom_btn::btn_caption(const std::string& text) {
  if (platform::WinControl* inner = Inner()) inner->set_text(text);
}

std::string O_Button_Glyph::BMP_Bytes() const {
  // The glyph is fetched anew at each call, so the bytes follow a glyph that was changed after
  // this object was made.
  const platform::Bitmap& glyph = f_source();
  if (glyph.empty()) return {};
  const platform::Bytes bytes = glyph.save_to_bytes("BMP");
  return std::string(bytes.begin(), bytes.end());
}

const platform::Bitmap& O_custom_btn::Glyph() const {
  // The result is a reference, so the empty bitmap has to outlive the call.
  static const platform::Bitmap none;
  if (f_button_type == t_button_type::btshape) return f_shape_btn ? f_shape_btn->glyph() : none;
  return f_btn ? f_btn->glyph() : none;
}

void O_custom_btn::Glyph(const platform::Bitmap& glyph) {
  F_ResID.clear();
  if (f_button_type == t_button_type::btshape) {
    if (f_shape_btn) f_shape_btn->set_glyph(glyph);
  } else if (f_btn) {
    f_btn->set_glyph(glyph);
  }
}

void O_custom_btn::ResID(const std::string& id) {
  if (id == F_ResID) return;
  platform::Bitmap glyph;
  if (!id.empty() && platform::load_bitmap_resource(id, glyph)) Glyph(glyph);
  // Stored after the Glyph call, because that setter clears F_ResID. An empty id, or one whose
  // bitmap does not load, is stored too, while the present glyph stays.
  F_ResID = id;
  invalidate();
}

bool O_custom_btn::Down() const {
  if (f_button_type == t_button_type::btshape) return f_shape_btn && f_shape_btn->down();
  return f_btn && f_btn->down();
}

void O_custom_btn::Down(bool down) {
  if (f_button_type == t_button_type::btshape) {
    if (f_shape_btn) f_shape_btn->set_down(down);
  } else if (f_btn) {
    f_btn->set_down(down);
  }
}

bool O_custom_btn::Enabled() const {
  platform::WinControl* inner = Inner();
  return inner ? inner->enabled() : enabled();
}

void O_custom_btn::Enabled(bool enabled) {
  // A button the user's control security switched off stays off whatever the form enables later.
  if (F_Security_Action == T_Security_Action::saOff) enabled = false;
  // The state is kept on the inner button, and Enabled() reads it back from there.
  if (platform::WinControl* inner = Inner()) inner->set_enabled(enabled);
}

bool O_custom_btn::Visible() const {
  platform::WinControl* inner = Inner();
  return inner ? inner->visible() : visible();
}

void O_custom_btn::Visible(bool visible) {
  if (platform::WinControl* inner = Inner()) inner->set_visible(visible);
  // Both controls are switched, since they are siblings and hiding one does not hide the other.
  set_visible(visible);
}

void O_custom_btn::wordwrap(bool wrap) {
  if (wrap == f_wordwrap) return;
  f_wordwrap = wrap;
  Refresh_Caption();
}

void O_custom_btn::ShortCut(platform::ShortCut sc) {
  platform::short_cut_to_key(sc, F_Key, F_Shift);
}

void O_custom_btn::Short_Key(const std::string& text) {
  F_Short_Key = text;
  ShortCut(platform::text_to_short_cut(text));
}

// Storing saOff also makes later Enabled(true) calls ineffective. Replacing it by another action
// lifts that block but does not enable the button; that takes a new Enabled(true).
void O_custom_btn::Security_Action(T_Security_Action action) {
  F_Security_Action = action;
  if (action == T_Security_Action::saOff) Enabled(false);
}

void O_custom_btn::Refresh_Caption() {
  platform::WinControl* inner = Inner();
  if (!inner || !inner->parent()) return;
  std::string caption = F_Cap->Get(F_Lang);
  if (f_wordwrap) {
    // The bitmap exists just to lend a canvas for measuring. It takes the inner button's font so
    // that the lines break where the shown text would.
    platform::Bitmap measure(1, 1);
    measure.canvas().set_font(inner->font());
    caption = Wrap_Text_To_Width(measure.canvas(), caption, client_width());
  }
  inner->set_text(caption);
}

void O_custom_btn::Graphic_Caption_Changed() {
  O_Graphics::Graphic_Caption_Changed();
  Refresh_Caption();
  invalidate();
}

void O_custom_btn::Graphic_Hint_Changed() {
  O_Graphics::Graphic_Hint_Changed();
  if (platform::WinControl* inner = Inner()) inner->set_hint(hint());
  invalidate();
}

void O_custom_btn::Language(T_Language language) {
  O_Graphics::Language(language);
  // The font is applied before the caption is refreshed, because wrapping measures the text with
  // it.
  Graphic_Apply_Defaults();
  Refresh_Caption();
}

void O_custom_btn::Graphic_Language_Refresh() {
  O_Graphics::Graphic_Language_Refresh();
  Refresh_Caption();
}

void O_custom_btn::Graphic_Mirror() {
  O_Graphics::Graphic_Mirror();
  if (platform::WinControl* inner = Inner()) inner->set_bounds(0, 0, 0, 0);
  // Arrows in a caption have to point the other way on a mirrored form: "<< Back" becomes ">>
  // Back". The characters are exchanged one for one, so the length stays the same.
  auto swap_arrows = [](const std::string& t) {
    std::string r = t;
    for (char& c : r) {
      if (c == '<') c = '>';
      else if (c == '>') c = '<';
    }
    return r;
  };
  if (F_Cap->AText().empty() && F_Cap->LText().empty()) return;
  // The stored captions change, so a second mirroring swaps them back.
  const auto saved = F_Cap->OnChange;
  // The change handler is taken off while the captions are exchanged, so the swap does not run it;
  // the caption is refreshed by hand below.
  F_Cap->OnChange = nullptr;
  F_Cap->Assign(swap_arrows(F_Cap->AText()), swap_arrows(F_Cap->LText()));
  F_Cap->OnChange = saved;
  Refresh_Caption();
  if (platform::WinControl* inner = Inner()) inner->invalidate();
}

void O_custom_btn::Graphic_Apply_Defaults() {
  platform::WinControl* inner = Inner();
  if (!inner) return;
  if (F_UseDefaults) {
    // Holds the stand-by defaults until the end of this block, since `defaults` points into it
    // when Get_Defaults has nothing to give.
    std::unique_ptr<O_Defaults> fresh;
    O_Defaults* defaults = Get_Defaults();
    if (!defaults) {
      fresh = std::make_unique<O_Defaults>();
      defaults = fresh.get();
    }
    set_font_from_text(inner->font(), defaults->Caption_Font_astext());
  }
  // The style's colour is set last so that it wins over a colour from the defaults' font. It
  // applies without F_UseDefaults as well.
  if (platform::StyleColors* style = platform::Services::instance().style)
    inner->font().set_color(style->button_font_color());
}

void O_custom_btn::Inner_Click() {
  platform::WinControl* inner = Inner();
  if (!inner) return;
  f_inner_clicking = true;
  inner->click();
  f_inner_clicking = false;
}

void O_custom_btn::click() {
  T_Logic result = LOGIC_TRUE;
  // Before_Click gets the result by reference and can stop the click: with a value other than
  // LOGIC_TRUE neither OnClick, After_Click nor the global event follows.
  if (Before_Click) Before_Click(result);
  if (result != LOGIC_TRUE) return;
  O_Graphics::click();
  Inner_Click();
  if (After_Click) After_Click(result);
  T_Result err = 0;
  process_global_event(btn_name(), this, err);
}

void o_button::click() {
  T_Logic result = LOGIC_TRUE;
  if (Before_Click) Before_Click(result);
  if (result == LOGIC_FALSE) return;
  platform::FormServices* forms = platform::Services::instance().forms;
  // The control being edited is validated before the button acts; when that fails, the click is
  // dropped and the user's entry is not processed.
  if (platform::Form* form = parent_form(); forms && form && !forms->validate_current_control(*form)) return;
  if (Enabled()) O_custom_btn::click();
}

// ---------------------------------------------------------------------------------------------
// O_CustomSpeedBtn

void O_CustomSpeedBtn::ShortCut(platform::ShortCut sc) {
  platform::short_cut_to_key(sc, F_Key, F_Shift);
}

// Takes over the look, the enabled state and the shortcut. The click events and the position stay
// those of this button.
void O_CustomSpeedBtn::Assign(const O_CustomSpeedBtn& source) {
  set_glyph(source.glyph());
  set_text(source.text());
  set_hint(source.hint());
  set_enabled(source.enabled());
  F_Key = source.F_Key;
  F_Shift = source.F_Shift;
}

void O_CustomSpeedBtn::click() {
  T_Logic result = LOGIC_TRUE;
  if (Before_Click) Before_Click(result);
  if (result != LOGIC_TRUE) return;
  O_PRESpeedBtn::click();
  if (result == LOGIC_TRUE && After_Click) After_Click(result);
}

o_button* Find_Form_Button(platform::Component& form, std::string_view id) {
  const std::string key = Upper_Text(id);
  o_button* found = nullptr;
  form.for_each_component([&](platform::Component& c) {
    // The walk over the components cannot be broken off, so after the first match the rest are
    // passed over. Ids are compared without regard to case, and null is returned when none
    // matches.
    if (found) return;
    if (auto* b = dynamic_cast<o_button*>(&c); b && Upper_Text(b->Btn_Id()) == key) found = b;
  });
  return found;
}

namespace {

// A button as control security sees it.
class Secured_Button : public O_custom_btn_Services {
 public:
  explicit Secured_Button(O_custom_btn& button)
      : f_button(button), f_glyph([&button]() -> const platform::Bitmap& { return button.Glyph(); }) {
    // The id and the security setting are copied once, when the view is made, while hint, glyph
    // and visibility are read from the button at each call. The view refers to the button, which
    // has to outlive it.
    Btn_Id = button.Btn_Id();
    Ctrl_Security = button.Ctrl_Security();
  }
  const O_Text& Hint() const override { return f_button.Hint(); }
  const O_Ctrl_Bitmap* Glyph() const override { return &f_glyph; }
  bool Visible() const override { return f_button.Visible(); }
  void Security_Action(T_Security_Action action) override { f_button.Security_Action(action); }

 private:
  O_custom_btn& f_button;
  O_Button_Glyph f_glyph;
};

// The buttons of one activation, each wrapped once however many forms hold it (a sub-form is often
// owned by its form as well).
class Button_Wrappers {
 public:
  O_custom_btn_Services* Of(o_button& button) {
    // The first request for a button creates an empty entry, filled on the next line; later
    // requests get the same view. The views belong to this object, so the pointers handed out are
    // valid as long as it lives.
    auto& wrapper = f_wrappers[&button];
    if (!wrapper) wrapper = std::make_unique<Secured_Button>(button);
    return wrapper.get();
  }

 private:
  std::map<o_button*, std::unique_ptr<Secured_Button>> f_wrappers;
};

// A form as control security sees it: its toolbar, its own buttons and its sub-forms; no pages or
// popup menu here.
class Secured_Buttons_Form : public O_Secured_Form {
 public:
  Secured_Buttons_Form(platform::Form& form, std::string_view name, std::string_view session_id,
                       std::vector<O_custom_btn_Services*> toolbar, Button_Wrappers& wrappers)
      : f_name(name.empty() ? form.name() : std::string(name)), f_session_id(session_id), f_toolbar(std::move(toolbar)) {
    // The buttons are collected once, here; one added to the form later is not seen. The toolbar
    // views come from the caller and are not owned.
    form.for_each_component([&](platform::Component& c) {
      if (auto* b = dynamic_cast<o_button*>(&c)) f_buttons.push_back(wrappers.Of(*b));
    });
  }
  std::string Name() const override { return f_name; }
  std::string session_id() const override { return f_session_id; }
  std::vector<O_Secured_Page*> Pages() const override { return {}; }
  std::vector<O_custom_btn_Services*> Toolbar_Buttons() const override { return f_toolbar; }
  std::vector<O_custom_btn_Services*> Component_Buttons() const override { return f_buttons; }
  std::vector<O_Secured_Form*> Sub_Forms() const override {
    std::vector<O_Secured_Form*> out;
    for (const auto& f : f_sub_forms) out.push_back(f.get());
    return out;
  }
  O_PopupMenu* Popup_Menu() const override { return nullptr; }

  void Add_Sub_Form(std::unique_ptr<Secured_Buttons_Form> sub) { f_sub_forms.push_back(std::move(sub)); }
  // Anything a security row could switch.
  bool Has_Buttons() const {
    if (!f_toolbar.empty() || !f_buttons.empty()) return true;
    for (const auto& f : f_sub_forms)
      if (f->Has_Buttons()) return true;
    return false;
  }

 private:
  std::string f_name;
  std::string f_session_id;
  std::vector<O_custom_btn_Services*> f_toolbar;
  std::vector<O_custom_btn_Services*> f_buttons;
  std::vector<std::unique_ptr<Secured_Buttons_Form>> f_sub_forms;
};

}  // namespace

namespace {

// The secured form together with the views of its buttons it hands out.
struct Owned_Wrappers {
  Button_Wrappers Wrappers;
};

// The order of the bases matters: Owned_Wrappers comes first, so Wrappers is already built when
// the Secured_Buttons_Form constructor asks it for views, and is destroyed after the form that
// points to them.
class Owning_Secured_Form : private Owned_Wrappers, public Secured_Buttons_Form {
 public:
  Owning_Secured_Form(platform::Form& form, std::string_view session_id, const T_Secured_Form_Parts& parts)
      : Secured_Buttons_Form(form, parts.Name, session_id, parts.Toolbar, Wrappers) {
    // The form itself is skipped as its own sub-form, since its buttons are already listed. The
    // sub-forms share one Wrappers, so a button found in two forms has one view.
    for (const T_Secured_Form_Parts::Sub_Form& sub : parts.Sub_Forms)
      if (sub.Form != nullptr && sub.Form != &form)
        Add_Sub_Form(std::make_unique<Secured_Buttons_Form>(*sub.Form, "", session_id, sub.Toolbar, Wrappers));
  }
};

}  // namespace

// The returned object owns its button views but not the buttons or the toolbar views in `parts`,
// so it must not be used after those are gone.
std::unique_ptr<O_Secured_Form> Secured_Form_Of(platform::Form& form, std::string_view session_id,
                                                const T_Secured_Form_Parts& parts) {
  return std::make_unique<Owning_Secured_Form>(form, session_id, parts);
}

T_Result Apply_Button_Security(platform::Form& form, std::string_view session_id, std::string_view user_id,
                               const T_Secured_Form_Parts& parts) {
  // The views last for this call; what security decides stays, because Security_Action passes it
  // on to the buttons themselves.
  Owning_Secured_Form secured(form, session_id, parts);
  // Without a button to switch there is nothing to read.
  if (!secured.Has_Buttons()) return 0;
  return apply_form_ctrl_security(user_id, secured);
}

}  // namespace zyl
