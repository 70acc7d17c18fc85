/*
 * Keeps two caption lists and one hint list in step with the tabs of a page control, and swaps
 * them when the language changes. Text flows both ways: inserting or removing a page reads the tab
 * texts into the current language's list, while setting a list writes it out to the tabs. Three
 * flags stop these flows from feeding each other, so a new path that changes tabs or lists must
 * honour them. Page changes pass through validation of the focused data control first and refresh
 * the background afterwards. Helpers that act on the data controls of a page walk the whole
 * control tree beneath it.
 */
#include "controls/page_control.h"

#include <string>

#include "controls/control_lists.h"
#include "controls/data_control.h"
#include "controls/form_services.h"
#include "platform/ui/misc_controls.h"
#include "controls/pictures.h"
#include "foundation/sys_params.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"

namespace zyl {

using platform::TabSheet;

namespace {

// Every data control on a page, nested pages included; `page_controls` gets the nested page controls.
template <class F>
void For_Data_Controls(platform::WinControl& parent, F&& f) {
  // A data control that is itself a window is handed to `f` and then searched too, so data
  // controls nested inside it are also visited. The child count is read again at each step; `f`
  // should not add or remove children.
  for (int i = 0; i < parent.control_count(); ++i) {
    platform::Control* child = parent.control(i);
    if (auto* data = dynamic_cast<O_Control*>(child)) f(*data);
    if (auto* win = dynamic_cast<platform::WinControl*>(child)) For_Data_Controls(*win, f);
  }
}

}  // namespace

O_PageControl::O_PageControl(platform::Component* owner) : platform::PageControl(owner), F_Lang(Get_Lang1()) {}

// Makes the list exactly as long as the page list. With two entries, four pages and the prefix
// "TabSheet" it adds "TabSheet3" and "TabSheet4"; surplus entries are cut from the end.
void O_PageControl::Fit_Captions(T_Strings& list, const char* prefix) const {
  const size_t n = static_cast<size_t>(page_count());
  while (list.size() < n) list.push_back(prefix + std::to_string(list.size() + 1));
  list.resize(n);
}

// Reads the tabs into the list of the current language; the other list is only fitted to the page
// count. A tab with blank text leaves its entry as it was, so the numbered default survives.
void O_PageControl::Sync_From_Tabs() {
  if (loading() || flag || CaptionsChanging || LANGUAGEChanging) return;
  flag = true;
  Fit_Captions(F_DualCaptions, "عنوان عربي");
  Fit_Captions(F_LatinCaptions, "TabSheet");
  T_Strings& shown = F_Lang == Get_Lang1() ? F_DualCaptions : F_LatinCaptions;
  for (int i = 0; i < page_count(); ++i)
    if (!page(i)->text().empty()) shown[static_cast<size_t>(i)] = page(i)->text();
  flag = false;
}

// The opposite direction: fits the list and writes it to the tabs, but only when it belongs to the
// language now shown. `CaptionsChanging` holds off `Sync_From_Tabs` while the tabs are half
// written.
void O_PageControl::Sync_Captions(T_Strings& list, bool first_language) {
  if (loading() || flag || CaptionsChanging || LANGUAGEChanging) return;
  CaptionsChanging = true;
  Fit_Captions(list, first_language ? "عنوان عربي" : "TabSheet");
  if ((F_Lang == Get_Lang1()) == first_language)
    for (int i = 0; i < page_count(); ++i) page(i)->set_text(list[static_cast<size_t>(i)]);
  CaptionsChanging = false;
}

void O_PageControl::Sync_Hints() {
  if (LANGUAGEChanging) return;
  // The list belongs to the language not shown, so the default prefix is chosen the other way
  // round from the captions.
  Fit_Captions(F_DualHints, F_Lang == Get_Lang1() ? "Hint" : "عون عربي");
}

void O_PageControl::control_list_changed(platform::Control* child, bool inserted) {
  platform::PageControl::control_list_changed(child, inserted);
  if (!dynamic_cast<TabSheet*>(child)) return;
  Sync_From_Tabs();
  Sync_Hints();
}

// While the control is loading, the list is stored as given and neither fitted nor shown. It can
// therefore be shorter than the page list, which is why the readers below check its size as well
// as the page count.
void O_PageControl::DualCaptions(const T_Strings& captions) {
  F_DualCaptions = captions;
  Sync_Captions(F_DualCaptions, true);
}

void O_PageControl::LatinCaptions(const T_Strings& captions) {
  F_LatinCaptions = captions;
  Sync_Captions(F_LatinCaptions, false);
}

void O_PageControl::DualHints(const T_Strings& hints) {
  F_DualHints = hints;
  Sync_Hints();
}

// Switches the shown language. The reading direction is set before the early return, so it is
// applied even when the language stays the same; while loading, the language is recorded but
// place, captions and hints stay as they are.
void O_PageControl::Language(T_Language v) {
  if (platform::Form* form = parent_form(); form && !form->visible() && page_count() > 0) {
    // Each page is shown once so that its window exists, then only the active page shows again.
    TabSheet* active = active_page();
    for (int i = 0; i < page_count(); ++i) page(i)->set_visible(true);
    for (int i = 0; i < page_count(); ++i) page(i)->set_visible(!active || page(i) == active);
  }
  // The tabs are laid from the reading side of the language.
  set_bidi_mode(Lang_Direction(v) == 0 ? platform::BiDiMode::bdRightToLeft : platform::BiDiMode::bdLeftToRight);
  if (v == F_Lang) return;
  F_Lang = v;
  if (loading()) return;
  // Mirrors the control inside its parent: with a client width of 800, a left of 10 and a width of
  // 300, the new left is 490. A second switch brings it back to 10.
  if (parent()) set_bounds(parent()->client_width() - left() - width(), top(), width(), height());
  LANGUAGEChanging = true;
  const T_Strings& captions = F_Lang == Get_Lang1() ? F_DualCaptions : F_LatinCaptions;
  for (int i = 0; i < page_count(); ++i) {
    const size_t k = static_cast<size_t>(i);
    if (k < captions.size()) page(i)->set_text(captions[k]);
    if (k < F_DualHints.size()) {
      // The page's hint and the stored one change places, so the list afterwards holds the hints
      // of the language just left. Running this without a real change of language would show the
      // wrong hints.
      const std::string shown = page(i)->hint();
      page(i)->set_hint(F_DualHints[k]);
      F_DualHints[k] = shown;
    }
  }
  LANGUAGEChanging = false;
}

std::string O_PageControl::Get_Captions(int index, T_Language language) const {
  if (index < 0 || index > page_count() - 1) return {};
  const T_Strings& list = language == Get_Lang1() ? F_DualCaptions : F_LatinCaptions;
  return static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : std::string();
}

void O_PageControl::Set_Captions(int index, T_Language language, const std::string& value) {
  if (index < 0 || index > page_count() - 1) return;
  const bool first = language == Get_Lang1();
  // Works on a copy and hands it to the list's setter, so that the tab is rewritten when this
  // language is the one shown. An index beyond a short list is ignored.
  T_Strings list = first ? F_DualCaptions : F_LatinCaptions;
  if (static_cast<size_t>(index) >= list.size()) return;
  list[static_cast<size_t>(index)] = value;
  if (first)
    DualCaptions(list);
  else
    LatinCaptions(list);
}

std::string O_PageControl::Get_Hints(int index, T_Language language) const {
  if (index < 0 || index > page_count() - 1) return {};
  // The shown language's hint lives on the page itself; a request for another language is answered
  // from the one stored list.
  if (language == F_Lang) return page(index)->hint();
  return static_cast<size_t>(index) < F_DualHints.size() ? F_DualHints[static_cast<size_t>(index)] : std::string();
}

void O_PageControl::Set_Hints(int index, T_Language language, const std::string& value) {
  if (index < 0 || index > page_count() - 1) return;
  if (language == F_Lang)
    page(index)->set_hint(value);
  else if (static_cast<size_t>(index) < F_DualHints.size())
    F_DualHints[static_cast<size_t>(index)] = value;
}

void O_PageControl::set_color(platform::Color c) {
  platform::PageControl::set_color(c);
  // Overwrites the colour of each page, including one given earlier through `set_tabsheet_color`.
  for (int i = 0; i < page_count(); ++i) page(i)->set_color(c);
  invalidate();
}

platform::Color O_PageControl::get_tabsheet_color(int tab_index) const {
  return tab_index >= 0 && tab_index < page_count() ? page(tab_index)->color() : color();
}

void O_PageControl::set_tabsheet_color(int tab_index, platform::Color c) {
  if (tab_index >= 0 && tab_index < page_count()) page(tab_index)->set_color(c);
}

bool O_PageControl::Handle_This_Key(std::uint16_t& key, platform::ShiftState shift) {
  if (!shift.keys().empty()) return false;
  if (key != platform::vk::kPrior && key != platform::vk::kNext) return false;
  select_next_page(key == platform::vk::kNext);
  // Zeroing the key marks it as used up, so later handlers do not act on it again.
  key = 0;
  return true;
}

void O_PageControl::key_down(std::uint16_t& key, platform::ShiftState shift) {
  if (Handle_This_Key(key, shift)) return;
  if (shift.keys().empty() && (key == platform::vk::kLeft || key == platform::vk::kRight)) {
    select_next_page(key == platform::vk::kRight);
    key = 0;
    return;
  }
  platform::PageControl::key_down(key, shift);
}

void O_PageControl::create_panels() {
  for (int i = 0; i < page_count(); ++i) {
    platform::TabSheet* sheet = page(i);
    // The children are collected first because giving them a new parent changes the list being
    // walked. The background image is left out and stays directly on the page, behind the panel.
    std::vector<platform::Control*> moved;
    for (int c = 0; c < sheet->control_count(); ++c)
      if (sheet->control(c)->tag() != Background_Tag) moved.push_back(sheet->control(c));
    auto* panel = new platform::CustomPanel(owner());
    panel->set_parent(sheet);
    panel->set_align(platform::Align::alClient);
    panel->set_show_caption(false);
    panel->set_bevel_outer(platform::BevelCut::bvSpace);
    panel->set_color(color());
    for (platform::Control* c : moved) c->set_parent(panel);
  }
}

void O_PageControl::Apply_Background() {
  if (designing()) return;
  const platform::Graphic* picture = nullptr;
  if (O_Form_Services* services = Form_Services_Of(parent_form())) picture = services->Background_Picture();
  // The program's picture steps in when the form offers no services, no picture or an empty one.
  if (picture == nullptr || picture->empty()) picture = &Background_Picture("ZYLBGF");
  if (picture->empty()) return;
  f_background_bitmap = picture;
  platform::Bitmap bitmap;
  bitmap.assign(*picture);
  platform::Picture copy;
  copy.assign_bitmap(bitmap);
  for (int i = 0; i < page_count(); ++i) {
    platform::TabSheet* sheet = page(i);
    platform::Image* image = nullptr;
    for (int c = 0; c < sheet->control_count() && image == nullptr; ++c)
      if (sheet->control(c)->tag() == Background_Tag) image = dynamic_cast<platform::Image*>(sheet->control(c));
    // The image is made once per page. Later calls find it by its tag and only push it behind the
    // other controls again.
    if (image == nullptr) {
      image = new platform::Image(owner() != nullptr ? owner() : this);
      image->set_tag(Background_Tag);
      image->set_parent(sheet);
      image->set_align(platform::Align::alClient);
      image->set_stretch(true);
      image->set_picture(copy);
    }
    image->send_to_back();
  }
}

void O_PageControl::loaded() {
  platform::PageControl::loaded();
  if (designing() || page_count() == 0) return;
  // Whichever page was active before, the control starts on the first one.
  if (active_page_index() != 0) set_active_page_index(0);
  Apply_Background();
}

void O_PageControl::change() {
  platform::PageControl::change();
  Apply_Background();
}

bool O_PageControl::can_change() {
  if (designing()) return true;
  platform::Form* form = Get_Control_Form(this);
  O_Form_Services* services = form ? Form_Services_Of(form) : nullptr;
  platform::WinControl* active = services ? services->Get_Active_Control() : form ? form->active_control() : nullptr;
  platform::Control* at = active;
  // The focus may sit on an inner part of a data control, so its outer data control is looked up
  // first. The walk up the parents then stops at the nearest data control, and only that one is
  // validated.
  if (at && !dynamic_cast<O_Control*>(at))
    if (O_Control* outer = Outer_Data_Control(at)) at = outer;
  for (; at; at = at->parent()) {
    if (auto* data = dynamic_cast<O_Control*>(at)) {
      // Only an explicit "false" refuses the change. The focused control is taken from the whole
      // form, so it need not lie on the page being left.
      if (data->DoValidate() == LOGIC_FALSE) return false;
      break;
    }
  }
  return platform::PageControl::can_change();
}

void O_PageControl::disable_pages() {
  for (int i = 0; i < page_count(); ++i)
    For_Data_Controls(*page(i), [](O_Control& c) {
      if (c.Is_Editable() == LOGIC_TRUE) c.Disable_Org_Ctrl();
    });
}

void O_PageControl::Hide_Tab_Sheet(TabSheet* page) {
  if (!page) return;
  page->set_tab_visible(false);
  For_Data_Controls(*page, [](O_Control& c) { c.Always_Hide_Org_Ctrl(); });
  // Only page controls placed directly on the page are hidden here; data controls at deeper levels
  // were already reached by the walk above.
  for (int i = 0; i < page->control_count(); ++i)
    if (auto* nested = dynamic_cast<O_PageControl*>(page->control(i))) nested->set_visible(false);
}

}  // namespace zyl
