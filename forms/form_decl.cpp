#include "forms/form_decl.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "controls/basic_controls.h"
#include "controls/data_control.h"
#include "database/display_defaults.h"
#include "forms/abs_form.h"
#include "forms/form_props.h"
#include "foundation/captions.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "platform/ui/buttons.h"
#include "platform/ui/draw_grid.h"
#include "platform/ui/edits.h"
#include "platform/ui/lists.h"
#include "platform/ui/misc_controls.h"
#include "platform/ui/pages.h"

namespace zyl {

using platform::Component;
using platform::Control;
using platform::WinControl;

// ---------------------------------------------------------------------------------------------
// Layout

T_Form_Layout Layout_Form_Decl(const T_Form_Decl& decl, int top) {
  T_Form_Layout out;
  const int columns = std::max(1, decl.Columns);
  const int rh = std::max(1, decl.Row_Height);

  std::set<std::string> pages;
  for (const T_Page_Decl& p : decl.Pages) pages.insert(Upper_Text(p.Id));

  // Rows used by the main band and by each page.
  int main_rows = 0;
  int page_rows = 0;
  std::map<std::pair<std::string, int>, std::string> cells;  // (area, row * 1000 + col) -> id
  for (const T_Ctrl_Decl& c : decl.Ctrls) {
    const std::string area = Upper_Text(c.Page);
    if (!area.empty() && !pages.contains(area)) {
      out.Errors.push_back(std::string(c.Id) + ": no page " + std::string(c.Page));
      continue;
    }
    if (c.Col < 0 || c.Row < 0 || c.Span < 1 || c.Col + c.Span > columns)
      out.Errors.push_back(std::string(c.Id) + ": outside the " + std::to_string(columns) + " columns");
    for (int r = c.Row; r < c.Row + std::max(1, c.Rows); ++r)
      for (int k = c.Col; k < c.Col + std::max(1, c.Span); ++k) {
        auto [it, fresh] = cells.emplace(std::make_pair(area, r * 1000 + k), std::string(c.Id));
        if (!fresh) out.Errors.push_back(std::string(c.Id) + ": cell taken by " + it->second);
      }
    int& rows = area.empty() ? main_rows : page_rows;
    rows = std::max(rows, c.Row + std::max(1, c.Rows));
  }

  const int inner = decl.Width - 2 * kDecl_Margin;
  auto place = [&](const T_Ctrl_Decl& c, int area_width, int area_top) {
    const int col_w = (area_width - (columns - 1) * kDecl_Gap) / columns;
    T_Placed p;
    p.Decl = &c;
    p.Left = kDecl_Margin + c.Col * (col_w + kDecl_Gap);
    p.Top = area_top + c.Row * rh;
    p.Width = c.Span * col_w + (c.Span - 1) * kDecl_Gap;
    p.Height = std::max(1, c.Rows) * rh - 4;
    p.Caption_Width = c.Caption_Width >= 0 ? c.Caption_Width : decl.Caption_Width;
    if (c.Kind == T_Decl_Kind::dkGrid || c.Kind == T_Decl_Kind::dkButton || c.Kind == T_Decl_Kind::dkLabel)
      p.Caption_Width = 0;
    p.Caption_Width = std::min(p.Caption_Width, p.Width / 2);
    return p;
  };

  const int band_top = top + kDecl_Margin;
  int bottom = band_top + main_rows * rh;
  if (!decl.Pages.empty()) {
    out.Pages_Left = kDecl_Margin;
    out.Pages_Top = bottom + (main_rows > 0 ? 4 : 0);
    out.Pages_Width = inner;
    out.Pages_Height = kDecl_Tab_Height + kDecl_Margin + std::max(1, page_rows) * rh + kDecl_Margin;
    bottom = out.Pages_Top + out.Pages_Height;
  }
  out.Client_Height = bottom + kDecl_Margin;

  // Tab order: the declared order numbers first, declaration order among equals.
  std::vector<const T_Ctrl_Decl*> order;
  for (const T_Ctrl_Decl& c : decl.Ctrls) {
    const std::string area = Upper_Text(c.Page);
    if (area.empty() || pages.contains(area)) order.push_back(&c);
  }
  std::stable_sort(order.begin(), order.end(), [](const T_Ctrl_Decl* a, const T_Ctrl_Decl* b) {
    const int ta = a->Tab < 0 ? 1 << 20 : a->Tab, tb = b->Tab < 0 ? 1 << 20 : b->Tab;
    return ta < tb;
  });
  for (const T_Ctrl_Decl* c : order) {
    if (c->Page.empty())
      out.Ctrls.push_back(place(*c, inner, band_top));
    else
      // Inside a page: the page's client area is the page control's less its frame and tabs.
      out.Ctrls.push_back(place(*c, out.Pages_Width - 4 - 2 * kDecl_Margin, kDecl_Margin));
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// The plain captioned makers

namespace {

// A declared control made of plain widgets: a caption part and an input part side by side. It
// follows the form's language: the caption text, and for a right-to-left language the caption on the
// right, the whole field mirrored in its parent.
class O_Decl_Field : public platform::CustomPanel, public I_Form_Language {
 public:
  O_Decl_Field(Component* owner, const T_Placed& place) : platform::CustomPanel(owner), f_place(place) {
    set_bevel_outer(platform::BevelCut::bvNone);
    set_bevel_inner(platform::BevelCut::bvNone);
    set_show_caption(false);
    if (place.Caption_Width > 0) {
      f_caption = new platform::Label(this);
      f_caption->set_parent(this);
      f_caption->set_layout(platform::TextLayout::tlCenter);
    }
  }

  void Set_Input(Control* input) {
    f_input = input;
    input->set_parent(this);
    Arrange();
  }
  Control* Input() const { return f_input; }

  void Take_Form_Language(T_Language language, U_Abs_form*) override {
    const bool rtl = Lang_Direction(language) == 0;
    const T_Ctrl_Decl& d = *f_place.Decl;
    if (f_caption) {
      std::string a(d.ACaption), l(d.LCaption);
      if (!d.Caption_Id.empty()) {
        a = Get_Caption_Lang(T_Language::ARABIC, d.Caption_Id, a);
        l = Get_Caption_Lang(T_Language::LATIN, d.Caption_Id, l);
      }
      f_caption->set_text(language == T_Language::ARABIC ? a : l);
      f_caption->set_alignment(rtl ? platform::Alignment::taRightJustify
                                   : platform::Alignment::taLeftJustify);
    } else if (auto* check = dynamic_cast<platform::CheckBox*>(f_input)) {
      check->set_text(language == T_Language::ARABIC ? std::string(d.ACaption) : std::string(d.LCaption));
    } else if (auto* button = dynamic_cast<platform::PushButton*>(f_input)) {
      button->set_text(language == T_Language::ARABIC ? std::string(d.ACaption) : std::string(d.LCaption));
    } else if (auto* label = dynamic_cast<platform::Label*>(f_input)) {
      // A declared label is its caption: nothing else would show. It keeps its cell's width and
      // starts at the reading edge (its right-to-left mode below turns the leading side round).
      label->set_auto_size(false);
      label->set_text(language == T_Language::ARABIC ? std::string(d.ACaption) : std::string(d.LCaption));
    }
    if (f_input)
      f_input->set_bidi_mode(rtl ? platform::BiDiMode::bdRightToLeft : platform::BiDiMode::bdLeftToRight);
    if (rtl != f_rtl) {
      f_rtl = rtl;
      Arrange();
      mirror_in_parent();
    }
  }

 private:
  void Arrange() {
    const int cw = f_caption ? f_place.Caption_Width : 0;
    const int iw = width() - cw;
    const int ih = f_input && (f_place.Decl->Rows > 1 || f_place.Decl->Kind == T_Decl_Kind::dkGrid)
                       ? height()
                       : std::min(height(), 22);
    const int it = (height() - ih) / 2;
    if (f_caption) f_caption->set_bounds(f_rtl ? iw : 0, 0, cw - (f_rtl ? 0 : 4), height());
    if (f_input) f_input->set_bounds(f_rtl ? 0 : cw, it, iw, ih);
  }

  T_Placed f_place;
  platform::Label* f_caption = nullptr;
  Control* f_input = nullptr;
  bool f_rtl = false;
};

// The page control of a declaration: its tabs follow the form's language (laid from the right for a
// right-to-left language).
class O_Decl_Pages : public platform::PageControl, public I_Form_Language {
 public:
  O_Decl_Pages(Component* owner, const T_Form_Decl& decl)
      : platform::PageControl(owner), f_pages(decl.Pages) {}

  void Take_Form_Language(T_Language language, U_Abs_form*) override {
    set_bidi_mode(Lang_Direction(language) == 0 ? platform::BiDiMode::bdRightToLeft
                                                : platform::BiDiMode::bdLeftToRight);
    for (int i = 0; i < page_count() && i < static_cast<int>(f_pages.size()); ++i) {
      const T_Page_Decl& p = f_pages[static_cast<std::size_t>(i)];
      std::string a(p.ACaption), l(p.LCaption);
      if (!p.Caption_Id.empty()) {
        a = Get_Caption_Lang(T_Language::ARABIC, p.Caption_Id, a);
        l = Get_Caption_Lang(T_Language::LATIN, p.Caption_Id, l);
      }
      page(i)->set_text(language == T_Language::ARABIC ? a : l);
    }
  }

 private:
  std::vector<T_Page_Decl> f_pages;
};

// The captioned data control of the text kinds (text, code, date and number edits) until the edits of
// the controls layer register their own makers: an inner edit box whose text is the control's value.
class O_Decl_Edit : public O_Basic_caption_Control {
 public:
  explicit O_Decl_Edit(Component* owner) : O_Basic_caption_Control(owner) {
    f_edit = new O_Inner_Edit(this);
    f_edit->set_parent(this);
    f_edit->set_tab_stop(true);
    Edit_Ctrl(f_edit);
  }
  void Buffer2Screen(T_Language language) override { f_edit->set_text_silently(Screen_Text(language)); }
  void Screen2Buffer() override { asValue()->AsText(f_edit->text()); }
  // The box's colour, as an edit's: a refused save marks an empty required box with it.
  void Edit_Color(platform::Color color) override { f_edit->set_color(color); }
  platform::Color Edit_Color() const override { return f_edit->color(); }
  // A number box, as the numeric edit: it takes only number characters, and its changes recompute
  // the form's controls calculated from it.
  void Number(bool on) {
    f_number = on;
    f_edit->Numbers_Only(on);
  }
  void Fire_Change() override {
    O_Basic_caption_Control::Fire_Change();
    if (f_number && !Is_Loading()) Calc_Dependants(0);
  }
  using O_Basic_caption_Control::Language;
  void Language(T_Language language) override {
    O_Basic_caption_Control::Language(language);
    DoBuffer2Screen(Language());
  }
  using O_Basic_caption_Control::Ctrl_Mode;
  void Ctrl_Mode(T_Control_Mode mode) override {
    O_Basic_caption_Control::Ctrl_Mode(mode);
    Apply_Mode_Color();
  }
  void Force_Mode(T_Control_Mode mode) override {
    O_Basic_caption_Control::Force_Mode(mode);
    Apply_Mode_Color();
  }
  void Apply_Defaults() override {
    O_Basic_caption_Control::Apply_Defaults();
    Apply_Mode_Color();
  }
  void on_activate_form() override {
    O_Basic_caption_Control::on_activate_form();
    Apply_Mode_Color();
  }

 private:
  // As every edit box of the program: with the display defaults, a box the user types into has the
  // edit colour and a box that only shows a value the colour of shown fields (the button face unless
  // the display settings choose another), so the user sees at once where typing goes.
  void Apply_Mode_Color() {
    if (!F_UseDefaults || Is_Design_Time()) return;
    std::unique_ptr<O_Defaults> fresh;
    const O_Defaults& defaults = Defaults_Or(fresh);
    switch (Ctrl_Mode()) {
      case T_Control_Mode::CONTROL_IS_EDITED:
      case T_Control_Mode::CONTROL_IS_PASSWORD:
      case T_Control_Mode::CONTROL_IS_ALWAYS_EDITED:
        f_edit->set_color(static_cast<platform::Color>(defaults.Edit_Color));
        break;
      case T_Control_Mode::CONTROL_IS_DISPLAYED:
      case T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP:
      case T_Control_Mode::CONTROL_IS_ALWAYS_DISPLAYED:
        f_edit->set_color(static_cast<platform::Color>(defaults.Disable_Edit_Color));
        break;
      default:
        break;
    }
  }

  O_Inner_Edit* f_edit;
  bool f_number = false;
};

Control* Data_Edit_Maker(U_Abs_form& form, WinControl& parent, const T_Placed& place) {
  const T_Ctrl_Decl& d = *place.Decl;
  auto* c = new O_Decl_Edit(&form);
  Place_Decl_Edit(*c, parent, place);
  if (d.Kind == T_Decl_Kind::dkCode)
    c->Dict_ID(std::string(d.Dict_Fld));
  else if (!d.Dict_Fld.empty())
    c->Fld_Name(std::string(d.Dict_Fld));
  if (d.Kind == T_Decl_Kind::dkNum) {
    c->Edit_Ctrl()->set_bidi_mode(platform::BiDiMode::bdLeftToRight);
    c->Number(true);
  }
  return c;
}

Control* Input_For(T_Decl_Kind kind, Component* owner) {
  switch (kind) {
    case T_Decl_Kind::dkCheck:
      return new platform::CheckBox(owner);
    case T_Decl_Kind::dkCombo:
      return new platform::ComboBox(owner);
    case T_Decl_Kind::dkMemo:
      return new platform::Memo(owner);
    case T_Decl_Kind::dkButton:
      return new platform::PushButton(owner);
    case T_Decl_Kind::dkLabel:
      return new platform::Label(owner);
    case T_Decl_Kind::dkGrid: {
      auto* g = new platform::DrawGrid(owner);
      g->set_col_count(4);
      g->set_row_count(4);
      return g;
    }
    case T_Decl_Kind::dkNum: {
      auto* e = new platform::Edit(owner);
      e->set_alignment(platform::Alignment::taRightJustify);
      return e;
    }
    case T_Decl_Kind::dkEdit:
    case T_Decl_Kind::dkCode:
    case T_Decl_Kind::dkDate:
      return new platform::Edit(owner);
  }
  return nullptr;
}

Control* Plain_Maker(U_Abs_form& form, WinControl& parent, const T_Placed& place) {
  auto* field = new O_Decl_Field(&form, place);
  field->set_name(std::string(place.Decl->Id));
  field->set_parent(&parent);
  field->set_bounds(place.Left, place.Top, place.Width, place.Height);
  field->Set_Input(Input_For(place.Decl->Kind, field));
  return field;
}

std::map<T_Decl_Kind, T_Ctrl_Maker>& Makers() {
  static std::map<T_Decl_Kind, T_Ctrl_Maker> makers;
  return makers;
}

}  // namespace

void Place_Decl_Edit(O_CustomControl& c, WinControl& parent, const T_Placed& place) {
  const T_Ctrl_Decl& d = *place.Decl;
  c.set_name(std::string(d.Id));
  c.ID(std::string(d.Id));
  c.set_parent(&parent);
  c.set_bounds(place.Left, place.Top, place.Width, std::min(place.Height, 22));
  c.Put_Caption_Width(place.Caption_Width);
  c.Caption().Assign(d.ACaption, d.LCaption);
  if (!d.Caption_Id.empty()) c.Caption_Id(d.Caption_Id);
}

void Register_Ctrl_Maker(T_Decl_Kind kind, T_Ctrl_Maker maker) {
  if (!maker) {
    Makers().erase(kind);
    return;
  }
  Makers()[kind] = std::move(maker);
}

T_Form_Layout Build_Form_Decl(U_Abs_form& form, const T_Form_Decl& given, int top) {
  // A form made wider than its declaration (by its toolbar's buttons) spreads its columns over it.
  T_Form_Decl decl = given;
  decl.Width = std::max(decl.Width, form.client_width());
  T_Form_Layout layout = Layout_Form_Decl(decl, top);
  for (T_Placed& p : layout.Ctrls)
    p.Decl = &given.Ctrls[static_cast<std::size_t>(p.Decl - decl.Ctrls.data())];
  if (O_PREFrmProp* prop = form.Form_Prop()) {
    prop->Id(decl.Id);
    prop->Caption_Id(decl.Caption_Id);
    prop->Caption().Assign(decl.ACaption, decl.LCaption);
  }
  form.Caption_Id(decl.Caption_Id);
  form.Title().Assign(decl.ACaption, decl.LCaption);
  form.set_client_size(decl.Width, layout.Client_Height);

  std::map<std::string, platform::TabSheet*> sheets;
  O_Decl_Pages* pc = nullptr;
  if (layout.Pages_Width > 0) {
    pc = new O_Decl_Pages(&form, decl);
    pc->set_name("DECL_PAGES");
    pc->set_parent(&form);
    pc->set_bounds(layout.Pages_Left, layout.Pages_Top, layout.Pages_Width, layout.Pages_Height);
    for (const T_Page_Decl& p : decl.Pages) {
      auto* sheet = new platform::TabSheet(&form);
      sheet->set_name(std::string(p.Id));
      sheet->set_page_control(pc);
      sheet->set_text(std::string(p.LCaption));
      sheets[Upper_Text(p.Id)] = sheet;
    }
    if (pc->page_count() > 0) pc->set_active_page_index(0);
  }
  for (const T_Placed& place : layout.Ctrls) {
    WinControl* parent = &form;
    if (!place.Decl->Page.empty()) parent = sheets[Upper_Text(place.Decl->Page)];
    if (!parent) continue;
    auto it = Makers().find(place.Decl->Kind);
    const T_Decl_Kind k = place.Decl->Kind;
    const bool text_kind = k == T_Decl_Kind::dkEdit || k == T_Decl_Kind::dkCode || k == T_Decl_Kind::dkDate ||
                           k == T_Decl_Kind::dkNum;
    if (it != Makers().end())
      it->second(form, *parent, place);
    else if (text_kind && place.Decl->Rows <= 1)
      Data_Edit_Maker(form, *parent, place);
    else
      Plain_Maker(form, *parent, place);
  }
  // The pages stand under the form's own fields and come after them in the tab order, so a new form
  // starts in its first field (the key of a definition form).
  if (pc) pc->set_tab_order(-1);
  form.Register_Controls();
  return layout;
}

}  // namespace zyl
