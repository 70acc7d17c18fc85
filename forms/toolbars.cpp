/*
 * Builds the button strips that stand at the top of the forms and carries out their clicks.
 * Constant tables give each command its hints, key, glyph and caption; Add_Def_Btn turns a table
 * row into an O_Bar_Btn and appends it to F_Ctrls_List, whose order is the order on screen. Each
 * toolbar class lists its own commands first and ends with Build_Basic or Build_Navigation, so the
 * common buttons follow them. Clicks and hot keys end in OnClick, often set later by the form.
 * Printing and mailing go through one program-wide service that may be absent.
 */
#include "forms/toolbars.h"

#include <algorithm>
#include <array>
#include <optional>
#include <filesystem>

#include "controls/custom_buttons.h"
#include "database/query_prepare.h"
#include "dictionary/companies.h"
#include "forms/pre_form.h"
#include "foundation/basic_session.h"
#include "foundation/captions.h"
#include "foundation/globals.h"
#include "foundation/machine.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "foundation/file_names.h"
#include "foundation/dates.h"
#include "platform/ui/bidi_text.h"
#include "platform/ui/modal_host.h"
#include "platform/ui/application.h"
#include "foundation/message_box.h"
#include "platform/ui/canvas.h"
#include "platform/ui/edits.h"
#include "platform/ui/graphics.h"
#include "platform/ui/keys.h"

namespace zyl {

using platform::Component;
using platform::Control;

namespace {

// The command-key vocabulary. The caption entry (when given) looks the hints up in the caption
// catalogue with these texts as defaults.
constexpr std::array kBtnDefs = {
    // record and form commands
    T_Btn_Def{"SYS_BTN_FORM_MENU", "", "S_FROM_MENU_BTN", "القائمة - Alt+M", "Menu - Alt+M", "ALT+M",
              "BTN_FORM_MENU", false},
    T_Btn_Def{"SYS_BTN_CLEAR_FORM", "", "S_CLEAR_FORM_BTN", "مسح بيانات الشاشة ", "Clear Form", "ALT+C",
              "CLEAR_BUTTON", false},
    T_Btn_Def{"SYS_BTN_SAVE", "", "S_SAVE_FORM_BTN", "إضافة البيانات ", "Add Data", "F2", "BTN_SAVE_NEW",
              true},
    // It stores the changes of the record shown (editing starts by typing): it says it saves.
    T_Btn_Def{"SYS_BTN_MODIFY", "", "S_SAVE_MODIFY_FORM_BTN", "حفظ التعديلات", "Save Changes", "F2", "BTN_MODIFY",
              true},
    T_Btn_Def{"SYS_BTN_DELETE", "", "S_DELETE_FORM_BTN", "إلغــاء الســجل المعــروض", "Delete current record",
              "F3", "DELETE_BUTTON", true},
    T_Btn_Def{"SYS_BTN_PRINT", "", "S_PRINT_FORM_BTN", "إجـراء عملية الطبـاعة", "Print data", "CTRL+F4",
              "PRINT_BUTTON", true},
    T_Btn_Def{"SYS_BTN_PRINT", "PREPRINT", "S_PREPPRINT_BTN", "طباعة نموذج سابق التجهيز",
              "Print a preprinted form", "CTRL+F4", "PRINT_PREPRINT", true},
    T_Btn_Def{"SYS_BTN_FIRST", "", "S_FIRST_BTN", "أول ســجل بالملف", "First record", "Ctrl+F7",
              "FIRST_BUTTON", false},
    T_Btn_Def{"SYS_BTN_PREV", "", "S_PREV_BTN", "السـجـــل السـابق", "Previous record", "F7", "PREV_BUTTON",
              false},
    T_Btn_Def{"SYS_BTN_NEXT", "", "S_NEXT_BTN", "الســجل التالـــى ", "Next record", "F6", "NEXT_BUTTON",
              false},
    T_Btn_Def{"SYS_BTN_LAST", "", "S_LAST_BTN", "أخـــر ســجل بالملف", "Last record", "Ctrl+F6",
              "LAST_BUTTON", false},
    T_Btn_Def{"SYS_BTN_LANGUAGE_TOGGLE", "", "S_LANGUAGE_TOGGLE_BTN", "تغيير اللغة", "Toggle language",
              "ALT+L", "TOGGLE_LANGUAGE_BUTTON", false},
    T_Btn_Def{"SYS_BTN_CANCEL", "", "S_CLOSE_FORM_BTN", "إقفال الشـاشة", "Close Form", "ESC", "CLOSE_FORM",
              false},
    T_Btn_Def{"SYS_BTN_PROCESS", "", "", "", "", "F2", "PROCESS_BUTTON", true},
    T_Btn_Def{"SYS_BTN_PROCESS", "QUERY", "", "تشغيل", "Process", "F2", "PROCESS_BUTTON", true},
    T_Btn_Def{"BTN_DUREVE", "", "S_DUREVE_BTN", "مشاهدة البريد", "View Dureve", "", "BTN_DUREVE", true},
    // data-entry extras
    T_Btn_Def{"SYS_BTN_NEW_KEY", "", "S_NEW_KEY_BTN", "رقم جديد للبيانات المعروضة", "New Key", "ALT+N",
              "NEW_KEY_BUTTON", true},
    T_Btn_Def{"SYS_BTN_IMAGE", "", "S_IMAGE_BTN", "الصورة", "Image", "SHIFT+F8", "BTN_IMAGE", true},
    T_Btn_Def{"SYS_BTN_TEMPLATE", "", "S_TEMPLATE_BTN", "نموذج", "Template", "CTRL+F8", "TEMPLATE", true},
    T_Btn_Def{"SYS_BTN_PDF", "", "", "عرض PDF", "View PDF", "", "PDF_BTN", true},
    T_Btn_Def{"SYS_BTN_ADD_CTRLS", "", "S_REP_ADD_COL_BTN", "إضافة حقول", "Add Ctrls", "", "BTN_ADD_CTRL",
              true},
    T_Btn_Def{"SYS_BTN_SEND_EMAIL", "", "", "إرسال بالبريد الإلكتروني", "Send Outlook Email", "",
              "SEND_EMAIL_BTN", true},
    T_Btn_Def{"SYS_BTN_USER_ACCESS", "", "S_USER_ACCESS_BTN", "صلاحيات البيانات", "Data Security", "",
              "ADD_DATA_SEC", true},
    T_Btn_Def{"SYS_BTN_EXTRA_DATA", "", "S_EXTRA_DATA_BTN", "البيانات الإضافية", "Additional Data", "",
              "ADD_DATA_EDIT", true},
    T_Btn_Def{"SYS_BTN_DISTR", "", "", "ال&توزيع", "&Distribute", "", "ADD_DATA_EDIT", true},
    T_Btn_Def{"SYS_BTN_FORM", "", "S_CHOOSE_FORM_BTN", "إختيار شاشة إضافية", "Choose Selected Form", "",
              "CHOOSE_FORM", true},
    T_Btn_Def{"SYS_BTN_ALARM", "", "S_ALARM_BTN", "عمل تنبية", "Alarm", "", "BTN_ALARM", true},
    T_Btn_Def{"SYS_BTN_NOTIFY", "", "", "تنوية", "Notification", "", "BTN_NOTIFY", true},
    T_Btn_Def{"SYS_BTN_CLOSE_LEVEL", "", "S_CLOSE_LEVEL_BTN", "إعتماد المستندات", "Approve Doc.", "",
              "BTN_CLOSE_LEVEL", true},
    T_Btn_Def{"SYS_BTN_APPROVE_LEVEL", "", "S_CLOSE_LEVEL_BTN", "إعتماد المستندات", "Approve Doc.", "",
              "BTN_APPROVE_LEVEL", false},
    T_Btn_Def{"SYS_BTN_DE_GRID", "", "S_DE_GRID_BTN", "إدخال البيانات في جدول", "Data Entry in Grid", "",
              "BTN_DE_GRID", true},
    T_Btn_Def{"BTN_SHOW_TREE", "", "S_SHOW_TREE_BTN", "البيانات شجرية", "Data As tree", "", "BTN_SHOW_TREE",
              true},
    // search, preview and report commands
    T_Btn_Def{"SYS_BTN_MARK", "", "S_MARK_SEARCH_BTN", "إختيار متعدد", "Mark Current Record", "INS",
              "MARK_BUTTON", false},
    T_Btn_Def{"SYS_BTN_CHOOSE", "", "S_CHOOSE_SEARCH_BTN", "إختيار", "Choose", "F2", "CHOOSE_BUTTON", false},
    T_Btn_Def{"SYS_BTN_FILTER", "", "S_FILTER_SEARCH_BTN", "ترشيح", "Filter", "F10", "FILTER_BUTTON", false},
    T_Btn_Def{"SYS_BTN_FILTER_SEARCH", "", "", "ترشيح البحث [F5]", "Filter Text [F5]", "F5",
              "FILTER_SEARCH_BUTTON", false},
    T_Btn_Def{"SYS_BTN_ZOOM_IN", "", "S_ZOOM_IN_BTN", "تكبير", "Zoom In", "", "ZOOM_IN_BUTTON", false},
    T_Btn_Def{"SYS_BTN_ZOOM_OUT", "", "S_ZOOM_OUT_BTN", "تصغير", "Zoom Out", "", "ZOOM_OUT_BUTTON", false},
    T_Btn_Def{"SYS_BTN_REFRESH_REP", "", "", "تحديث  F4", "RefreshF4", "F4", "PAGESETUP_BUTTON", true},
    T_Btn_Def{"SYS_BTN_SAVE", "RO", "S_SAVE_FORM_BTN", "حفظ ", "Save", "F2", "BTN_SAVE", true},
    T_Btn_Def{"SYS_BTN_PRINTPREVIEW", "", "S_PRINT_PREV_BTN", "إجـراء عملية الطبـاعة", "Print preview", "",
              "PRINT_PREVIEW", true},
    T_Btn_Def{"SYS_BTN_CUSTOMIZE", "", "S_CUSTOMIZE_BTN", "تغييـر محتويات التقـرير", "Report customization ",
              "CTRL+F5", "CUSTOMIZE_BUTTON", true},
    T_Btn_Def{"SYS_BTN_CANCELREPORT", "", "S_CANCEL_PRINT_BTN", "إيقاف عمل التقرير",
              "Cancel Report Generation", "CTRL+F3", "CANCELREPORT_BUTTON", false},
    T_Btn_Def{"SYS_BTN_EXPORT", "", "S_EXPORT_BTN", "تصدير", "Export ", "", "EXEL_BUTTON", true},
    T_Btn_Def{"SYS_BTN_HTML", "", "S_HTML_EXPORT_BTN", "تصدير إلى الويب", "Export To HTML", "", "HTML_BTN",
              true},
    T_Btn_Def{"SYS_BTN_SEND_EMAIL", "RO", "", "إرسال بالإنترنت", "Send By Internet", "", "SEND_EMAIL_BTN",
              true},
    T_Btn_Def{"SYS_BTN_PDF", "RO", "", "حفظ PDF", "Save PDF", "", "PDF_BTN", true},
    T_Btn_Def{"SYS_BTN_PAGESETUP", "", "", "ضبط صفحة الطباعة", "Page Setup", "", "PAGESETUP_BUTTON", true},
    T_Btn_Def{"SYS_BTN_VALIDATE_FORM", "", "S_VALIDATE_FORM_BTN", "ملئ الشاشة بالبيانات ", "Validate Form",
              "Ctrl+F2", "VALIDATE_BUTTON", true},
    T_Btn_Def{"SYS_BTN_DISPLAY", "", "S_DISPLAY_BTN", "طباعة على الشاشة", "Print to screen", "F4",
              "DISPLAY_BUTTON", false},
    T_Btn_Def{"SYS_BTN_ADD_COLUMNS", "", "S_REP_ADD_COL_BTN", "إضافة أعمدة للتقارير", "Reports Add Columns",
              "", "BTN_ADD_CTRL", true},
    T_Btn_Def{"SYS_BTN_EXTRA_OBJ_FILTER", "", "S_REP_FILTER_BTN", "ترشيح التقرير", "Report Filter", "ALT+F5",
              "FILTER_BUTTON", true},
    // main-window commands
    T_Btn_Def{"SYS_BTN_CALCULATOR", "", "S_CALCULTOR_BTN", "الة حاسبة", "Calculator", "F11", "CALCULATOR",
              false},
    T_Btn_Def{"SYS_BTN_CALENDAR", "", "S_CALENDAR_BTN", "التقويم", "Calendar", "F12", "CALENDAR", false},
    T_Btn_Def{"SYS_BTN_NEXT_FORM", "", "S_NEXT_FORM_BTN", "الشاشة اللاحقة", "Next Form", "CTRL+F9",
              "NEXT_FORM", false},
    T_Btn_Def{"SYS_BTN_COMBO_OPEN_FORMS", "", "S_OPENED_FORM_BTN", "إختيار شاشة", "Choose Form", "F9",
              "CHOOSE_FORM", false},
    T_Btn_Def{"SYS_BTN_PREV_FORM", "", "S_PREV_FORM_BTN", "الشاشة السابقة", "Previous Form", "CTRL+F9",
              "PREV_FORM", false},
    T_Btn_Def{"SYS_BTN_TOGGEL_MEU_TREE", "", "S_TOGGEL_MENU_TREE_BTN", "إظهار / إخفاء شجرة القوائم",
              "Show / Hide Menu Tree", "", "BTN_TOGGEL_PANEL", false},
    T_Btn_Def{"SYS_BTN_MENU_AS_BTN", "", "S_MENU_AS_BTN_BTN", "القوائم أزرار", "Menu as Buttons", "",
              "BTN_MENU_AS_BTN", false},
    T_Btn_Def{"SYS_BTN_TOGGEL_OUTLOOK", "", "S_TOGGEL_OUTLOOK_BTN", "إظهار / إخفاء الختيار المميز",
              "Show / Hide Outlook ", "", "BTN_TOGGEL_OUTLOOK", false},
    T_Btn_Def{"SYS_BTN_CANCEL", "MAIN", "S_EXIT_BTN", "الخروج مع إقفال الشـاشة", "Close Form and Exit", "ESC",
              "EXIT_BUTTON", false},
};

// Buttons that carry a drawn caption or a width of their own.
struct T_Btn_Look {
  // Key and Variant together must match the pair given to Add_Def_Btn; a look for the plain button
  // does not apply to its "RO" variant.
  std::string_view Key;
  std::string_view Variant;
  // Width in pixels; 0 keeps the square that Insert_Btn made from the bar's height.
  int Width;
  // A caption drawn on the face of the button, where the texts of T_Btn_Def are hints. It wins
  // over the symbol of kGlyphSymbols.
  std::string_view ACap;
  std::string_view LCap;
};
constexpr std::array kBtnLooks = {
    T_Btn_Look{"SYS_BTN_TEMPLATE", "", 40, "نموذج", "Templ."},
    T_Btn_Look{"SYS_BTN_MODIFY", "", 60, "✎ حفظ", "✎ Save"},
    T_Btn_Look{"SYS_BTN_APPROVE_LEVEL", "", 100, "مع إعتماد", "With Approve"},
    T_Btn_Look{"SYS_BTN_PDF", "", 0, "PDF", "PDF"},
    T_Btn_Look{"SYS_BTN_PDF", "RO", 0, "PDF", "PDF"},
    T_Btn_Look{"SYS_BTN_HTML", "", 40, "HTML", "HTML"},
    T_Btn_Look{"SYS_BTN_FILTER_SEARCH", "", 100, "F5 ترشيح البحث", "Filter Text F5"},
};

// Symbols for the command glyphs that the program's resources do not hold: a button without its
// picture shows the symbol as its text, so a strip is readable before the pictures are installed.
struct T_Glyph_Symbol {
  // The resource name as T_Btn_Def gives it, not the button id, so two commands with the same
  // picture share one symbol.
  std::string_view Glyph;
  std::string_view Symbol;
  // Becomes the button's font colour when the symbol is shown.
  platform::Color Color;
};
// A glyph name missing here leaves its button blank when the picture cannot be loaded, unless
// kBtnLooks gives that button a caption, as it does for "TEMPLATE" and "PDF_BTN". A new command
// needs one or the other.
constexpr std::array kGlyphSymbols = {
    T_Glyph_Symbol{"BTN_FORM_MENU", "☰", platform::clNavy},
    T_Glyph_Symbol{"CLEAR_BUTTON", "⌫", platform::clNavy},
    T_Glyph_Symbol{"BTN_SAVE_NEW", "✚", platform::clGreen},
    T_Glyph_Symbol{"BTN_MODIFY", "✎", platform::clGreen},
    T_Glyph_Symbol{"DELETE_BUTTON", "✖", platform::clMaroon},
    T_Glyph_Symbol{"PRINT_BUTTON", "⎙", platform::clNavy},
    T_Glyph_Symbol{"PRINT_PREPRINT", "⎙", platform::clNavy},
    T_Glyph_Symbol{"FIRST_BUTTON", "⏮", platform::clNavy},
    T_Glyph_Symbol{"PREV_BUTTON", "◀", platform::clNavy},
    T_Glyph_Symbol{"NEXT_BUTTON", "▶", platform::clNavy},
    T_Glyph_Symbol{"LAST_BUTTON", "⏭", platform::clNavy},
    T_Glyph_Symbol{"TOGGLE_LANGUAGE_BUTTON", "ع", platform::clNavy},
    T_Glyph_Symbol{"CLOSE_FORM", "✕", platform::clMaroon},
    T_Glyph_Symbol{"EXIT_BUTTON", "⏻", platform::clMaroon},
    T_Glyph_Symbol{"NEW_KEY_BUTTON", "#", platform::clNavy},
    T_Glyph_Symbol{"BTN_IMAGE", "▣", platform::clNavy},
    T_Glyph_Symbol{"ADD_DATA_SEC", "⚿", platform::clNavy},
    T_Glyph_Symbol{"ADD_DATA_EDIT", "+", platform::clNavy},
    T_Glyph_Symbol{"CHOOSE_FORM", "❐", platform::clNavy},
    T_Glyph_Symbol{"BTN_ALARM", "!", platform::clMaroon},
    T_Glyph_Symbol{"BTN_CLOSE_LEVEL", "✔", platform::clGreen},
    T_Glyph_Symbol{"BTN_DE_GRID", "▦", platform::clNavy},
    T_Glyph_Symbol{"BTN_SHOW_TREE", "⋔", platform::clNavy},
    T_Glyph_Symbol{"BTN_ADD_CTRL", "⊞", platform::clNavy},
    T_Glyph_Symbol{"SEND_EMAIL_BTN", "✉", platform::clNavy},
    T_Glyph_Symbol{"PROCESS_BUTTON", "⚙", platform::clGreen},
    T_Glyph_Symbol{"CALCULATOR", "±", platform::clNavy},
    T_Glyph_Symbol{"CALENDAR", "▤", platform::clNavy},
    T_Glyph_Symbol{"NEXT_FORM", "⇥", platform::clNavy},
    T_Glyph_Symbol{"PREV_FORM", "⇤", platform::clNavy},
    T_Glyph_Symbol{"FILTER_BUTTON", "⧩", platform::clNavy},
    T_Glyph_Symbol{"MARK_BUTTON", "☑", platform::clNavy},
    T_Glyph_Symbol{"CHOOSE_BUTTON", "✔", platform::clGreen},
    T_Glyph_Symbol{"ZOOM_IN_BUTTON", "⊕", platform::clNavy},
    T_Glyph_Symbol{"ZOOM_OUT_BUTTON", "⊖", platform::clNavy},
    T_Glyph_Symbol{"BTN_DUREVE", "✉", platform::clMaroon},
    T_Glyph_Symbol{"BTN_NOTIFY", "⚑", platform::clMaroon},
    T_Glyph_Symbol{"BTN_TOGGEL_PANEL", "◧", platform::clNavy},
    T_Glyph_Symbol{"BTN_MENU_AS_BTN", "▥", platform::clNavy},
    T_Glyph_Symbol{"BTN_TOGGEL_OUTLOOK", "◨", platform::clNavy},
    T_Glyph_Symbol{"DISPLAY_BUTTON", "🖵", platform::clNavy},
    T_Glyph_Symbol{"VALIDATE_BUTTON", "⇩", platform::clNavy},
    T_Glyph_Symbol{"EXEL_BUTTON", "⇗", platform::clGreen},
    T_Glyph_Symbol{"PAGESETUP_BUTTON", "▭", platform::clNavy},
    T_Glyph_Symbol{"BTN_SAVE", "🖫", platform::clGreen},
    T_Glyph_Symbol{"PRINT_PREVIEW", "🔍", platform::clNavy},
    T_Glyph_Symbol{"CUSTOMIZE_BUTTON", "⚒", platform::clNavy},
    T_Glyph_Symbol{"CANCELREPORT_BUTTON", "⛔", platform::clMaroon},
};

// Null when the glyph has no symbol, also for an empty name. The pointer leads into the constant
// table and stays valid for the whole run.
const T_Glyph_Symbol* Glyph_Symbol(std::string_view glyph) {
  for (const T_Glyph_Symbol& g : kGlyphSymbols)
    if (g.Glyph == glyph) return &g;
  return nullptr;
}

// The Arabic and Latin texts of a caption entry, the given ones as defaults (an empty entry keeps
// them). The catalogue answers in the system's first and second language.
void Catalogue_Pair(std::string_view entry, std::string_view adefault, std::string_view ldefault,
                    std::string& atext, std::string& ltext) {
  // The defaults are stored before the empty entry is tested, so a command without a catalogue
  // entry still gets both of its texts.
  atext = adefault;
  ltext = ldefault;
  if (entry.empty()) return;
  std::string first, second;
  // The catalogue speaks of first and second language, the tables of Arabic and Latin, so the pair
  // is swapped on the way in and again on the way out. With Latin as the first language, ldefault
  // goes in as the first default and the first answer lands in ltext; swapping on one side only
  // would exchange the two languages.
  const bool arabic_first = Get_Lang1() == T_Language::ARABIC;
  Get_Caption_Texts(entry, first, second, arabic_first ? adefault : ldefault, arabic_first ? ldefault : adefault);
  atext = arabic_first ? first : second;
  ltext = arabic_first ? second : first;
}

// Null for a null form and for a form of another kind; callers use that to skip what only an
// o_preForm can do.
o_preForm* As_PreForm(platform::Form* f) {
  return dynamic_cast<o_preForm*>(f);
}

}  // namespace

// Both parts must match exactly, with no falling back to the plain entry: ("SYS_BTN_SAVE", "") is
// "Add Data", ("SYS_BTN_SAVE", "RO") is "Save", and an unlisted variant gives null.
const T_Btn_Def* Find_Btn_Def(std::string_view key, std::string_view variant) {
  for (const T_Btn_Def& d : kBtnDefs)
    if (d.Key == key && d.Variant == variant) return &d;
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// The button

O_Bar_Btn::O_Bar_Btn(Component* owner) : platform::SpeedButton(owner) {
  set_flat(true);
  set_show_hint(true);
  // Tab passes the button by, so moving through the fields of a form does not stop on the strip.
  set_tab_stop(false);
}

// Loads the picture and remembers whether that worked; Apply_Texts needs the flag to choose
// between picture and symbol, so it runs after the load.
void O_Bar_Btn::ResID(std::string_view name) {
  f_res_id = name;
  platform::Bitmap glyph;
  f_has_glyph = !f_res_id.empty() && platform::load_bitmap_resource(f_res_id, glyph);
  if (f_has_glyph) set_glyph(glyph);
  Apply_Texts();
}

void O_Bar_Btn::Short_Key(std::string_view text) {
  f_short_key = text;
  // 0 stands for no short cut. HotKey compares this value with the pressed key, so the text must
  // be one that text_to_short_cut can read, such as "CTRL+F4".
  f_short_cut = text.empty() ? 0 : platform::text_to_short_cut(std::string(text));
  Apply_Texts();
}

// Also the way to refresh a button: callers that changed Hint or F_Cap directly call it with the
// button's own language, because a changed text shows only after Apply_Texts.
void O_Bar_Btn::Language(T_Language language) {
  f_language = language;
  set_bidi_mode(Lang_Direction(language) == 0 ? platform::BiDiMode::bdRightToLeft
                                              : platform::BiDiMode::bdLeftToRight);
  Apply_Texts();
}

void O_Bar_Btn::Apply_Texts() {
  set_hint(Hint.Get(f_language));
  // A drawn caption when the button has one; without a glyph picture, the command's symbol.
  std::string cap = F_Cap.Get(f_language);
  // The symbol is used only when there is neither a caption nor a loaded picture. SYS_BTN_MODIFY
  // has the caption "✎ Save" and so never takes the bare "✎" of its glyph.
  if (const T_Glyph_Symbol* g = Glyph_Symbol(f_res_id); cap.empty() && !f_has_glyph && g) {
    cap = g->Symbol;
    font().set_color(g->Color);
  }
  set_text(cap);
}

// The base class's click runs first and OnClick after it. A disabled or hidden button does
// nothing, which also covers clicks that come from HotKey.
void O_Bar_Btn::click() {
  if (!enabled() || !visible()) return;
  // The base click may free this button, for instance by closing its form; the reference turns
  // null then, and OnClick, a member of the freed object, is not touched.
  platform::ComponentRef<Component> alive(this);
  platform::SpeedButton::click();
  if (alive && OnClick) {
    T_Btn_Event handler = OnClick;  // the handler may free the button with its form
    // The handler gets the strip as its sender, not the button; a button without a parent passes
    // itself.
    Component* sender = parent() ? static_cast<Component*>(parent()) : this;
    handler(*sender);
  }
}

// Turning off disables at once. A later action of another kind only lifts the block: the button
// stays as it is until someone calls set_enabled(true).
void O_Bar_Btn::Security_Action(T_Security_Action action) {
  f_security_action = action;
  if (action == T_Security_Action::saOff) set_enabled(false);
}

void O_Bar_Btn::set_enabled(bool v) {
  // The security state outranks each caller: after saOff, set_enabled(true) from a form or from
  // Status_Btn still leaves the button disabled.
  platform::SpeedButton::set_enabled(v && f_security_action != T_Security_Action::saOff);
}

namespace {

// A toolbar button as control security sees it.
class Secured_Bar_Btn : public O_custom_btn_Services {
 public:
  // The id and the security kind are copied when the wrapper is made, while hint, glyph and
  // visibility are read from the button at each call. The wrapper keeps a reference, so the button
  // must outlive it.
  explicit Secured_Bar_Btn(O_Bar_Btn& button)
      : f_button(button), f_glyph([&button]() -> const platform::Bitmap& { return button.glyph(); }) {
    Btn_Id = button.F_Btn_Id;
    Ctrl_Security = button.F_Ctrl_Security;
  }
  const O_Text& Hint() const override { return f_button.Hint; }
  // f_glyph holds a function that fetches the button's bitmap, so a picture changed by ResID is
  // seen here too.
  const O_Ctrl_Bitmap* Glyph() const override { return &f_glyph; }
  bool Visible() const override { return f_button.visible(); }
  void Security_Action(T_Security_Action action) override { f_button.Security_Action(action); }

 private:
  O_Bar_Btn& f_button;
  O_Button_Glyph f_glyph;
};

}  // namespace

// Wraps each O_Bar_Btn of the strip in list order; edits and other controls are skipped and a null
// bar gives an empty list. The returned pointers are owned by keep, so the caller must hold keep
// for as long as it uses them.
std::vector<O_custom_btn_Services*> Secured_Bar_Buttons(const O_Custom_Bar* bar,
                                                        std::vector<std::unique_ptr<O_custom_btn_Services>>& keep) {
  std::vector<O_custom_btn_Services*> out;
  if (bar == nullptr) return out;
  for (platform::Control* c : bar->Ctrls()) {
    auto* button = dynamic_cast<O_Bar_Btn*>(c);
    if (button == nullptr) continue;
    // The wrappers live on the heap, so the pointers already handed out stay valid when keep
    // grows.
    keep.push_back(std::make_unique<Secured_Bar_Btn>(*button));
    out.push_back(keep.back().get());
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// The edits of a strip

O_Bar_Edit::O_Bar_Edit(Component* owner, std::string_view id, std::string_view caption_entry,
                       std::string_view acaption, std::string_view lcaption, int width, int caption_width,
                       bool search_button, bool user_button)
    : platform::CustomPanel(owner), f_id(id), f_caption_width(caption_width) {
  set_name(std::string(id));
  set_bevel_outer(platform::BevelCut::bvNone);
  set_bevel_inner(platform::BevelCut::bvNone);
  set_show_caption(false);
  std::string a, l;
  // The caption texts are fixed here once; a later change of language only chooses between the
  // two.
  Catalogue_Pair(caption_entry, acaption, lcaption, a, l);
  f_caption_text.Assign(a, l);
  f_caption = new platform::Label(this);
  f_caption->set_parent(this);
  f_caption->set_auto_size(false);
  f_caption->set_layout(platform::TextLayout::tlCenter);
  f_edit = new platform::Edit(this);
  f_edit->set_parent(this);
  // OnChange is looked up when the text changes, so a form can set it after the strip is built.
  // The sender is this whole control, not the inner edit.
  f_edit->on_change = [this](Component&) {
    if (OnChange) OnChange(*this);
  };
  // The button keeps a pointer to the member that holds the event, not a copy of the event, so
  // On_Search_Click and On_User_Click may be set after construction; while they are empty a click
  // does nothing.
  auto make_button = [this](const char* symbol, T_Btn_Event O_Bar_Edit::*event) {
    auto* b = new platform::SpeedButton(this);
    b->set_parent(this);
    b->set_flat(true);
    b->set_tab_stop(false);
    b->set_text(symbol);
    b->on_click = [this, event](Component&) {
      if (this->*event) (this->*event)(*this);
    };
    return b;
  };
  if (search_button) f_search_btn = make_button("…", &O_Bar_Edit::On_Search_Click);
  if (user_button) f_user_btn = make_button("↵", &O_Bar_Edit::On_User_Click);
  // The size comes before Take_Form_Language because that ends in Arrange, which divides the width
  // and height found here among the parts.
  platform::CustomPanel::set_bounds(0, 0, width, 24);
  Take_Form_Language(T_Language::LATIN, nullptr);
}

std::string O_Bar_Edit::text() const {
  return f_edit->text();
}

void O_Bar_Edit::set_text(const std::string& t) {
  f_edit->set_text(t);
}

void O_Bar_Edit::Take_Form_Language(T_Language language, U_Abs_form*) {
  f_language = language;
  const bool rtl = Lang_Direction(language) == 0;
  f_caption->set_text(f_caption_text.Get(language));
  f_caption->set_alignment(rtl ? platform::Alignment::taRightJustify : platform::Alignment::taLeftJustify);
  f_edit->set_bidi_mode(rtl ? platform::BiDiMode::bdRightToLeft : platform::BiDiMode::bdLeftToRight);
  Arrange();
}

// Places are counted from the reading edge and mirrored for right to left by at(). A strip edit
// 120 wide and 24 high with a caption of 60 and one button has bw 22 and an edit of 120 - 60 - 22
// = 38. Left to right the edit stands at 60 and the button at 98; right to left the edit stands at
// 22 and the button at 0.
void O_Bar_Edit::Arrange() {
  // The caption at the reading edge, then the edit, then the buttons at the far end.
  const bool rtl = Lang_Direction(f_language) == 0;
  const int w = width(), h = height(), bw = h - 2;
  const int buttons = (f_search_btn ? 1 : 0) + (f_user_btn ? 1 : 0);
  // Never below 0: in a control too narrow for caption and buttons the edit vanishes instead of
  // getting a negative width.
  const int edit_w = std::max(0, w - f_caption_width - buttons * bw);
  auto at = [&](int from_reading_edge, int width_of) { return rtl ? w - from_reading_edge - width_of : from_reading_edge; };
  f_caption->set_bounds(at(0, f_caption_width - 2), 0, f_caption_width - 2, h);
  f_edit->set_bounds(at(f_caption_width, edit_w), 1, edit_w, h - 2);
  int x = f_caption_width + edit_w;
  for (platform::SpeedButton* b : {f_search_btn, f_user_btn}) {
    // A button that was not asked for is null and takes no room; the other one moves up into its
    // place.
    if (!b) continue;
    b->set_bounds(at(x, bw), 1, bw, h - 2);
    x += bw;
  }
}

// ---------------------------------------------------------------------------------------------
// What the reporting subsystem brings

namespace {

// One slot for the whole program, made at first use, so it can be filled during start-up whatever
// the order in which other globals are made.
std::optional<T_Report_Output_Service>& Report_Service_Slot() {
  static std::optional<T_Report_Output_Service> service;
  return service;
}

// Errors are swallowed for each file separately: one that is missing, already removed or still in
// use does not stop the removal of the rest.
void Delete_Files(const std::vector<std::string>& files) {
  for (const std::string& f : files) {
    std::error_code ec;
    std::filesystem::remove(f, ec);
  }
}

}  // namespace

// Says, in the form's language, that the reporting subsystem is not there: the button did nothing.
void No_Reports_Message(o_preForm* form) {
  // Without a form there is no language to ask for, so the second system language is used.
  const T_Language language = form ? form->Language() : Get_Lang2();
  // A form in its hidden state gets no message box; the click then ends without a word.
  if (form && form->in_hidden_state()) return;
  Show_Msg(language, "التقارير وملفات PDF غير متاحة في هذا البرنامج بعد",
           "Reports and PDF files are not available in this program yet");
}

// Reports and PDF files work, but no e-mail form is installed: sending is what is missing.
void No_Mail_Message(o_preForm* form) {
  const T_Language language = form ? form->Language() : Get_Lang2();
  if (form && form->in_hidden_state()) return;
  Show_Msg(language, "الإرسال بالبريد الإلكتروني غير متاح في هذا البرنامج بعد",
           "Sending by e-mail is not available in this program yet");
}

void Set_Report_Output_Service(T_Report_Output_Service service) {
  // One filled function is enough to install the service. A partly filled service is therefore
  // normal, and each click tests the very functions it is going to call.
  const bool any = service.Print_Form || service.PrePrint_Form_To_PDF || service.Show_Mail_Form || service.Has_Report ||
                   service.Export_HTML || service.Write_PDF;
  if (any)
    Report_Service_Slot() = std::move(service);
  else
    Report_Service_Slot().reset();  // an empty service removes it
}

// Null when nothing is installed. The pointer leads into the shared slot, so fetch it anew for
// each click rather than keep it: the next Set_Report_Output_Service changes or empties what it
// points to.
const T_Report_Output_Service* Report_Output_Service() {
  const auto& slot = Report_Service_Slot();
  return slot ? &*slot : nullptr;
}

// ---------------------------------------------------------------------------------------------
// The strip

O_Custom_Bar::O_Custom_Bar(Component* owner) : platform::CustomPanel(owner) {
  set_border_width(0);
  set_bevel_inner(platform::BevelCut::bvRaised);
  set_bevel_outer(platform::BevelCut::bvLowered);
  set_show_caption(false);
  platform::CustomPanel::set_bounds(0, 0, 200, kHeight);
}

O_Custom_Bar::~O_Custom_Bar() = default;

// Takes a control that is being freed off the list, so that no later walk over F_Ctrls_List meets
// a dead pointer. The address is only compared, not used as a control.
void O_Custom_Bar::notification(Component* c, platform::Operation op) {
  if (op == platform::Operation::opRemove)
    std::erase(F_Ctrls_List, static_cast<Control*>(static_cast<void*>(c)));
  platform::CustomPanel::notification(c, op);
}

// Inserts before the control now at that position; a negative order, or one at or past the end,
// appends. It changes only the list: the control moves on screen at the next adjust_panel or
// Arrange_Ctrls.
void O_Custom_Bar::Add_Ctrl(Control* c, int order) {
  if (order < 0 || order >= static_cast<int>(F_Ctrls_List.size()))
    F_Ctrls_List.push_back(c);
  else
    F_Ctrls_List.insert(F_Ctrls_List.begin() + order, c);
}

void O_Custom_Bar::AutoWidth(bool v) {
  // The width is taken from the controls only at the step from off to on; switching it on again
  // does not measure anew.
  if (v && !F_AutoWidth) set_width(ExactWidth());
  F_AutoWidth = v;
}

// The visible controls and 2 pixels at each end: three buttons of 22 give 4 + 66 = 70.
int O_Custom_Bar::ExactWidth() const {
  int w = 4;
  for (Control* c : F_Ctrls_List)
    if (c->visible()) w += c->width();
  return w;
}

// The room asked of the holder, with 2 spare pixels for each visible control: three buttons of 22
// give 72. Arrange_Ctrls itself sets the controls edge to edge.
int O_Custom_Bar::Needed_Width() const {
  int w = 0;
  for (Control* c : F_Ctrls_List)
    if (c->visible()) w += c->width() + 2;
  return w;
}

// The control is taken out before it is put in, so index counts the list without it: moving the
// first of four controls to index 2 makes it the third. A control not yet listed is added.
void O_Custom_Bar::SetIndexOf(Control* c, int index) {
  std::erase(F_Ctrls_List, c);
  Add_Ctrl(c, index);
  adjust_panel();
}

bool O_Custom_Bar::right_to_left() const {
  return Lang_Direction(f_language) == 0;
}

// Lays the visible controls out from the reading edge and centres each one in height. In a strip
// 200 wide, right to left, a first button of 22 covers 176 to 198 and the next one ends at 176.
// The result is the edge where the next control would start.
int O_Custom_Bar::Arrange_Ctrls() {
  // Nothing is placed while the strip is loading, has no parent or is empty, nor while its parent
  // is being torn down; 0 is the answer then.
  if (loading() || !parent() || parent()->destroying() || F_Ctrls_List.empty()) return 0;
  const bool rtl = right_to_left();
  int x = rtl ? client_width() - 2 : 2;
  for (Control* c : F_Ctrls_List) {
    if (!c || !c->visible()) continue;
    const int top = (client_height() - c->height()) / 2;
    if (rtl) {
      c->set_bounds(x - c->width(), top, c->width(), c->height());
      x -= c->width();
    } else {
      c->set_bounds(x, top, c->width(), c->height());
      x += c->width();
    }
    c->invalidate();
  }
  return x;
}

namespace {

// The bar's holder widens to show every button, but a form placed on a tab sheet never grows past
// the sheet: its buttons then end at the sheet's edge.
void Widen_For_Bar(platform::WinControl& holder, int needed) {
  if (auto* f = dynamic_cast<platform::Form*>(&holder)) {
    // The limit is the sheet's room less the form's own frame. For a sheet 700 wide and a form of
    // width 620 with 600 inside, the frame is 20 and needed is cut to 680.
    if (const platform::WinControl* sheet = f->parent()) needed = std::min(needed, sheet->client_width() - (f->width() - f->client_width()));
    // The holder only grows; one that is already wide enough keeps its size.
    if (f->client_width() < needed) f->set_client_size(needed, f->client_height());
  } else if (holder.client_width() < needed) {
    holder.set_width(needed);
  }
}

}  // namespace

// Call it after any change to the list, to visibility or to widths. The holder is widened first,
// because the right-to-left layout starts from the far edge and needs the final width.
void O_Custom_Bar::adjust_panel() {
  if (parent()) Widen_For_Bar(*parent(), Needed_Width());
  Arrange_Ctrls();
}

// The holder is widened for the controls before the strip takes over its client width. A strip
// wider than its holder keeps its width unless F_AutoWidth is set.
void O_Custom_Bar::set_parent(platform::WinControl* p) {
  platform::CustomPanel::set_parent(p);
  if (p) Widen_For_Bar(*p, Needed_Width());
  if (p && (F_AutoWidth || width() < p->client_width())) set_width(p->client_width());
}

// Hands the language to the controls that implement I_Form_Language, leaving out those being
// destroyed, and then lays the strip out again because the reading direction may have turned
// round.
void O_Custom_Bar::Language(T_Language language) {
  f_language = language;
  for (Control* c : F_Ctrls_List)
    if (!c->destroying())
      if (auto* t = dynamic_cast<I_Form_Language*>(c)) t->Take_Form_Language(language, nullptr);
  adjust_panel();
  invalidate();
}

// ---------------------------------------------------------------------------------------------
// The keyed toolbar

O_Basic_ToolBar::O_Basic_ToolBar(Component* owner, bool build) : O_Custom_Bar(owner) {
  // Null when the owner is not a form; the click handlers and Parent_PreForm test for that.
  FParentForm = dynamic_cast<platform::Form*>(owner);
  set_align(platform::Align::alTop);
  // Descendants pass false and call the Build methods themselves after their own buttons, which
  // keeps language and close behind the special commands.
  if (build) Build_Basic();
}

O_Basic_ToolBar::~O_Basic_ToolBar() = default;

o_preForm* O_Basic_ToolBar::Parent_PreForm() const {
  return As_PreForm(FParentForm.get());
}

std::string O_Basic_ToolBar::session_id() const {
  // The owner form's session comes first, since several sessions may have forms open; the current
  // session serves only a strip that has no such form.
  if (auto* f = dynamic_cast<o_Abs_form*>(FParentForm.get())) return f->session_id();
  return Current_Session_Id();
}

void O_Basic_ToolBar::set_parent(platform::WinControl* p) {
  O_Custom_Bar::set_parent(p);
  // The picture belongs to the session's user and is fetched again each time the strip gets a
  // parent.
  if (p) assign_user_image();
}

// Searches by id alone, as the variant is not kept on the button. With two variants of one command
// on a strip, the first in list order answers. Null when the id is not there.
O_Bar_Btn* O_Basic_ToolBar::Button(std::string_view btn_id) const {
  for (Control* c : F_Ctrls_List)
    if (auto* b = dynamic_cast<O_Bar_Btn*>(c); b && b->F_Btn_Id == btn_id) return b;
  return nullptr;
}

O_Bar_Btn* O_Basic_ToolBar::Insert_Btn(std::string_view btn_id, std::string_view ahint,
                                       std::string_view lhint, std::string_view res_id,
                                       std::string_view short_key, int order, T_Btn_Event click,
                                       bool secured) {
  // The strip owns the button and frees it; callers get a pointer to borrow.
  auto* b = new O_Bar_Btn(this);
  b->F_Btn_Id = btn_id;
  b->set_parent(this);
  // A square 4 pixels smaller than the strip is high, so the strip must have its height before
  // buttons are added.
  b->set_bounds(0, 2, height() - 4, height() - 4);
  b->Hint.Assign(ahint, lhint);
  if (!res_id.empty()) b->ResID(res_id);
  if (!short_key.empty()) b->Short_Key(short_key);
  b->OnClick = std::move(click);
  if (secured) b->F_Ctrl_Security = T_Ctrl_Security::csSecured;
  b->Language(Language());
  Add_Ctrl(b, order);
  // An appended button is not placed yet, which spares a layout for each button while a strip is
  // built; the next adjust_panel or Language places them all. A button inserted at a position is
  // placed at once.
  if (order >= 0) adjust_panel();
  return b;
}

// The usual way to add a command. A pair of key and variant that the table lacks adds nothing and
// gives null. Without a click the button shows but does nothing until Set_Button_Event binds one.
O_Bar_Btn* O_Basic_ToolBar::Add_Def_Btn(std::string_view key, std::string_view variant, int order,
                                        T_Btn_Event click) {
  const T_Btn_Def* d = Find_Btn_Def(key, variant);
  if (!d) return nullptr;
  std::string ahint, lhint;
  Catalogue_Pair(d->Caption_Entry, d->AHint, d->LHint, ahint, lhint);
  O_Bar_Btn* b =
      Insert_Btn(d->Key, ahint, lhint, d->Glyph, d->Short_Key, order, std::move(click), d->Secured);
  for (const T_Btn_Look& look : kBtnLooks) {
    if (look.Key != key || look.Variant != variant) continue;
    // The extra width is set after Insert_Btn has made the square: "SYS_BTN_TEMPLATE" becomes 40
    // wide to hold "Templ.", while "SYS_BTN_PDF" with 0 stays square.
    if (look.Width > 0) b->set_width(look.Width);
    b->F_Cap.Assign(look.ACap, look.LCap);
    b->Language(Language());
  }
  return b;
}

int O_Basic_ToolBar::set_Button_visible(std::string_view btn_id, bool on) {
  O_Bar_Btn* b = Button(btn_id);
  // -1225 says that the strip has no button of this id; nothing is changed then.
  if (!b) return -1225;
  b->set_visible(on);
  // A hidden button gives up its place, so the others have to close the gap or make room again.
  adjust_panel();
  return 0;
}

int O_Basic_ToolBar::set_Button_caption(std::string_view btn_id, std::string_view atext,
                                        std::string_view ltext) {
  O_Bar_Btn* b = Button(btn_id);
  if (!b) return -1225;
  b->F_Cap.Assign(atext, ltext);
  // Setting the button's own language again makes it draw the new caption. The width is left
  // alone, so a longer caption needs its width set separately.
  b->Language(b->Language());
  return 0;
}

void O_Basic_ToolBar::assign_btn_hint(T_Language language, std::string_view btn_id, std::string_view text) {
  if (O_Bar_Btn* b = Button(btn_id)) {
    b->Hint.Put(language, text);
    b->Language(b->Language());
  }
}
void O_Basic_ToolBar::assign_btn_ahint(std::string_view btn_id, std::string_view text) {
  // This goes to the system's first language, whichever that is, and the counterpart below to the
  // second.
  assign_btn_hint(Get_Lang1(), btn_id, text);
}
void O_Basic_ToolBar::assign_btn_lhint(std::string_view btn_id, std::string_view text) {
  assign_btn_hint(Get_Lang2(), btn_id, text);
}

void O_Basic_ToolBar::Set_Button_Event(std::string_view btn_id, T_Btn_Event event) {
  if (O_Bar_Btn* b = Button(btn_id)) b->OnClick = std::move(event);
}

// A copy of the handler, empty when the button is missing or unbound. A form can keep it and call
// it from a handler of its own that it binds in its place.
T_Btn_Event O_Basic_ToolBar::get_btn_event(std::string_view btn_id) const {
  O_Bar_Btn* b = Button(btn_id);
  return b ? b->OnClick : T_Btn_Event{};
}

bool O_Basic_ToolBar::btn_enable(std::string_view btn_id) const {
  O_Bar_Btn* b = Button(btn_id);
  return b && b->enabled();
}

bool O_Basic_ToolBar::btn_visible(std::string_view btn_id) const {
  O_Bar_Btn* b = Button(btn_id);
  return b && b->visible();
}

// True means that the strip has the button, not that it was clicked: a hidden or disabled one also
// answers true.
bool O_Basic_ToolBar::click_btn(std::string_view btn_id) {
  O_Bar_Btn* b = Button(btn_id);
  if (!b) return false;
  if (b->visible() && b->enabled()) b->click();
  return true;
}

void O_Basic_ToolBar::remove_btn(std::string_view btn_id) {
  if (O_Bar_Btn* b = Button(btn_id)) {
    // Freeing the button also takes it off F_Ctrls_List through notification, so adjust_panel no
    // longer meets it.
    delete b;
    adjust_panel();
  }
}

// Enables or disables a command under the session's rules and gives back the state it had before,
// so that a caller can restore it. A missing button answers LOGIC_FALSE.
T_Logic O_Basic_ToolBar::Status_Btn(std::string_view btn_id, T_Logic on_off) {
  O_Bar_Btn* b = Button(btn_id);
  if (!b) return LOGIC_FALSE;
  const T_Logic before = b->enabled() ? LOGIC_TRUE : LOGIC_FALSE;
  const bool writes = btn_id == "SYS_BTN_SAVE" || btn_id == "SYS_BTN_MODIFY" || btn_id == "SYS_BTN_DELETE";
  // In a read-only session a request to enable save, modify or delete is turned into disabling. As
  // on_off itself changes, the pairing of save and modify below is left out as well.
  if (writes && get_session_params(session_id()).Read_Only() == LOGIC_TRUE) on_off = LOGIC_FALSE;
  b->set_enabled(on_off == LOGIC_TRUE);
  // At most one of adding and modifying is offered; disabling one never enables the other.
  if (on_off == LOGIC_TRUE) {
    if (btn_id == "SYS_BTN_SAVE")
      if (O_Bar_Btn* m = Button("SYS_BTN_MODIFY")) m->set_enabled(false);
    if (btn_id == "SYS_BTN_MODIFY")
      if (O_Bar_Btn* s = Button("SYS_BTN_SAVE")) s->set_enabled(false);
  }
  return before;
}

void O_Basic_ToolBar::Set_Buttons_Status(T_Logic on_off) {
  for (Control* c : F_Ctrls_List)
    if (auto* b = dynamic_cast<O_Bar_Btn*>(c)) b->set_enabled(on_off == LOGIC_TRUE);
}

// The language toggle and the close button stay visible, so the user can still leave the form.
int O_Basic_ToolBar::Hide_All_Buttons() {
  for (Control* c : F_Ctrls_List)
    if (auto* b = dynamic_cast<O_Bar_Btn*>(c);
        b && b->F_Btn_Id != "SYS_BTN_LANGUAGE_TOGGLE" && b->F_Btn_Id != "SYS_BTN_CANCEL")
      b->set_visible(false);
  adjust_panel();
  return 0;
}

// Everything is hidden first and the record commands are brought back one by one; buttons added to
// a strip later are not affected.
void O_Basic_ToolBar::Show_Data_Entry_Buttons_Only() {
  Hide_All_Buttons();
  for (std::string_view k :
       {"SYS_BTN_CLEAR_FORM", "SYS_BTN_SAVE", "SYS_BTN_MODIFY", "SYS_BTN_DELETE", "SYS_BTN_PRINT"})
    Show_Button(k);
}

// May be called again: a button already on the strip is shown where it stands instead of being
// added twice.
void O_Basic_ToolBar::Add_Navigation_Buttons() {
  for (std::string_view k : {"SYS_BTN_FIRST", "SYS_BTN_PREV", "SYS_BTN_NEXT", "SYS_BTN_LAST"}) {
    if (Button(k))
      Show_Button(k);
    else
      Add_Def_Btn(k);
  }
}

void O_Basic_ToolBar::Hide_Navigation_Buttons() {
  for (std::string_view k : {"SYS_BTN_FIRST", "SYS_BTN_PREV", "SYS_BTN_NEXT", "SYS_BTN_LAST"}) Hide_Button(k);
}

bool O_Basic_ToolBar::HotKey(std::uint16_t key, platform::ShiftState shift) {
  const platform::ShortCut sc = platform::make_short_cut(key, shift.keys());
  // Works on a copy of the list, because a click may add, remove or free buttons. After a click it
  // returns at once and touches neither the list nor the strip again.
  for (Control* c : std::vector<Control*>(F_Ctrls_List)) {
    // A visible but disabled button still claims its key: click does nothing, yet the answer is
    // true and the key is not offered further. A hidden button lets the key pass on.
    if (auto* b = dynamic_cast<O_Bar_Btn*>(c); b && b->visible() && b->ShortCut() == sc) {
      b->click();
      return true;
    }
    // A toolbar placed inside this one is asked in its turn and may answer for the key.
    if (auto* t = dynamic_cast<O_Basic_ToolBar*>(c); t && t->HotKey(key, shift)) return true;
  }
  return false;
}

O_Bar_Btn* O_Basic_ToolBar::Add_form_menu_btn() {
  return Add_Def_Btn("SYS_BTN_FORM_MENU");
}

O_Bar_Btn* O_Basic_ToolBar::Add_Toggle_language_Btn() {
  return Add_Def_Btn("SYS_BTN_LANGUAGE_TOGGLE", {}, -1, [this](Component&) {
    if (o_preForm* f = Parent_PreForm()) f->Language(Other_Lang(f->Language()));
  });
}

O_Bar_Btn* O_Basic_ToolBar::Add_Close_Form_Btn() {
  return Add_Def_Btn("SYS_BTN_CANCEL", {}, -1, [this](Component&) {
    if (platform::Form* f = FParentForm.get()) f->close();
  });
}

// The form menu button always comes first, even where no clear button follows: a form opened in
// slave mode gets none and the answer is null.
O_Bar_Btn* O_Basic_ToolBar::Add_Clear_Form_Btn() {
  Add_form_menu_btn();
  if (o_preForm* f = Parent_PreForm(); f && f->Fire_Mode() == T_Form_Fire_Mode::ffmSlave) return nullptr;
  // The data-entry level binds the clearing of its record (the common form has no record to clear).
  return Add_Def_Btn("SYS_BTN_CLEAR_FORM", {}, -1, [this](Component&) {
    if (o_preForm* f = Parent_PreForm()) f->Do_Clear_Form(f);
  });
}

O_Bar_Btn* O_Basic_ToolBar::Add_Save_New_Btn() {
  return Add_Def_Btn("SYS_BTN_SAVE");
}

O_Bar_Btn* O_Basic_ToolBar::Add_Modify_Btn() {
  return Add_Def_Btn("SYS_BTN_MODIFY");
}

// Both buttons are added; which of the two can be used is settled later, as Status_Btn disables
// one when it enables the other. The answer is the modify button.
O_Bar_Btn* O_Basic_ToolBar::Add_Save_Modify_Btn() {
  Add_Save_New_Btn();
  return Add_Modify_Btn();
}

O_Bar_Btn* O_Basic_ToolBar::Add_Delete_Btn() {
  return Add_Def_Btn("SYS_BTN_DELETE");
}

O_Bar_Btn* O_Basic_ToolBar::Insert_Print_Btn(int order) {
  return Add_Def_Btn("SYS_BTN_PRINT", {}, order);
}

O_Bar_Btn* O_Basic_ToolBar::Add_Preprint_Btn(int order) {
  return Add_Def_Btn("SYS_BTN_PRINT", "PREPRINT", order);
}

O_Bar_Btn* O_Basic_ToolBar::Insert_Dureve_Btn(int order) {
  // The two conditions, the session's switch and the presence of the table, are asked only for a
  // strip on an o_preForm. On any other window the button is added without them.
  if (Parent_PreForm()) {
    const std::string sid = session_id();
    if (get_session_params(sid).use_Dureve() != LOGIC_TRUE) return nullptr;
    if (Table_Exist_By_Name(sid, "S_DUREVE_TBL") != 0) return nullptr;
  }
  return Add_Def_Btn("BTN_DUREVE", {}, order);
}

void O_Basic_ToolBar::assign_user_image() {
  // The image control is made once and reused. It is a child of the strip but not in F_Ctrls_List,
  // so it counts in no width and Arrange_Ctrls places it apart.
  if (!f_user_image) {
    auto* img = new platform::Image(this);
    img->set_parent(this);
    img->set_bounds(0, 2, height() - 4, height() - 4);
    img->set_stretch(true);
    f_user_image = img;
  }
  T_Stream stream;
  get_session_user_image(session_id(), stream);
  // With no bytes, or bytes that are no readable picture, the picture shown before stays.
  if (stream.Size() > 0) {
    platform::Bytes bytes(stream.Size());
    // Reading starts at the stream's position, so it is set back to the beginning to take in the
    // whole picture.
    stream.Position(0);
    stream.Read(bytes.data(), bytes.size());
    platform::Picture pic;
    if (pic.load_from_bytes(bytes)) f_user_image->set_picture(pic);
  }
  f_user_image->invalidate();
}

int O_Basic_ToolBar::Arrange_Ctrls() {
  const int x = O_Custom_Bar::Arrange_Ctrls();
  if (platform::Image* img = f_user_image.get()) {
    // The picture stands at the end opposite to the first button: at 2 from the left when reading
    // right to left, otherwise 2 from the right edge.
    const int l = right_to_left() ? 2 : width() - img->width() - 2;
    img->set_bounds(l, (client_height() - img->height()) / 2, img->width(), img->height());
  }
  return x;
}

// The edit keeps its own width and is centred in height; it takes the strip's language before it
// joins the list at the end.
void O_Basic_ToolBar::Add_Bar_Edit(O_Bar_Edit* edit) {
  edit->set_parent(this);
  edit->set_bounds(0, (height() - edit->height()) / 2, edit->width(), edit->height());
  edit->Take_Form_Language(Language(), nullptr);
  Add_Ctrl(edit);
}

void O_Basic_ToolBar::Build_Basic() {
  // The language toggle only for a company that works in both languages.
  bool bilingual = true;
  // A session without a company keeps the toggle, as bilingual starts out true.
  if (O_Company* c = get_session_company(session_id()))
    bilingual = c->OLanguage().Mode() == T_Language_Mode::BILENGUAL;
  if (bilingual) Add_Toggle_language_Btn();
  Add_Close_Form_Btn();
}

// The record arrows come before language and close.
void O_Basic_ToolBar::Build_Navigation() {
  Add_Navigation_Buttons();
  Build_Basic();
}

O_Navigation_ToolBar::O_Navigation_ToolBar(Component* owner, bool build) : O_Basic_ToolBar(owner, false) {
  if (build) Build_Navigation();
}

// The order of the calls is the order of the buttons on the strip. Most are added without a click,
// and the form binds them with Set_Button_Event.
O_DEForm_ToolBar::O_DEForm_ToolBar(Component* owner) : O_Navigation_ToolBar(owner, false) {
  Add_Clear_Form_Btn();
  Add_Save_Modify_Btn();
  Add_Delete_Btn();
  Add_Def_Btn("SYS_BTN_NEW_KEY");
  Add_Preprint_Btn(-1);
  for (std::string_view k : {"SYS_BTN_IMAGE", "SYS_BTN_TEMPLATE"}) Add_Def_Btn(k);
  // The PDF and mail clicks print the form on its pre-printed layouts through the reporting
  // subsystem's service.
  Add_Def_Btn("SYS_BTN_PDF", {}, -1, [this](Component&) { PDF_Click(); });
  Add_Ctrls_Btn();
  Add_Def_Btn("SYS_BTN_SEND_EMAIL", {}, -1, [this](Component&) { Send_Email_Click(); });
  for (std::string_view k : {"SYS_BTN_USER_ACCESS", "SYS_BTN_EXTRA_DATA"}) Add_Def_Btn(k);
  // Only a form that uses distribution shows it, once its start has built the distribution controls.
  if (O_Bar_Btn* distr = Add_Def_Btn("SYS_BTN_DISTR")) distr->set_visible(false);
  for (std::string_view k : {"SYS_BTN_FORM", "SYS_BTN_ALARM", "SYS_BTN_NOTIFY"}) Add_Def_Btn(k);
  Insert_Dureve_Btn(-1);
  for (std::string_view k :
       {"SYS_BTN_CLOSE_LEVEL", "SYS_BTN_APPROVE_LEVEL", "SYS_BTN_DE_GRID", "BTN_SHOW_TREE"})
    Add_Def_Btn(k);
  Build_Navigation();
}

O_Bar_Btn* O_DEForm_ToolBar::Add_Ctrls_Btn() {
  return Add_Def_Btn("SYS_BTN_ADD_CTRLS");
}

// Prints the form to files and opens the first one. The files are left in place, since the program
// that shows the document may still be reading it.
void O_DEForm_ToolBar::PDF_Click() {
  o_preForm* form = Parent_PreForm();
  const T_Report_Output_Service* service = Report_Output_Service();
  // The service is tested before the form, so the user hears that reports are missing even when
  // the strip stands on no o_preForm.
  if (!service || !service->PrePrint_Form_To_PDF) return No_Reports_Message(form);
  if (!form) return;
  std::vector<std::string> files;
  if (service->PrePrint_Form_To_PDF(*form, files) != LOGIC_TRUE || files.empty()) return;
  // Where no program opens PDF files the user still hears where the file is.
  if (Open_Document_File(form->session_id(), files.front()) != LOGIC_TRUE)
    Show_Info_Msg(Language(), "تم الحفظ : " + platform::isolate_path(files.front()), "saved to : " + files.front());
}

void O_DEForm_ToolBar::Send_Email_Click() {
  o_preForm* form = Parent_PreForm();
  const T_Report_Output_Service* service = Report_Output_Service();
  if (!service || !service->PrePrint_Form_To_PDF) return No_Reports_Message(form);
  if (!service->Show_Mail_Form) return No_Mail_Message(form);
  if (!form) return;
  std::vector<std::string> files;
  if (service->PrePrint_Form_To_PDF(*form, files) == LOGIC_TRUE)
    service->Show_Mail_Form(form->session_id(), form->Language(), files);
  // The files are removed as soon as Show_Mail_Form returns, so it must be done with them by then.
  // This also clears what a failed print left behind.
  Delete_Files(files);
}

O_QForm_ToolBar::O_QForm_ToolBar(Component* owner) : O_Navigation_ToolBar(owner, false) {
  Add_Clear_Form_Btn();
  Add_Def_Btn("SYS_BTN_PROCESS", "QUERY");
  Insert_Print_Btn(-1);
  Build_Navigation();
}

O_PrnPrevForm_ToolBar::O_PrnPrevForm_ToolBar(Component* owner) : O_Navigation_ToolBar(owner, false) {
  Add_Def_Btn("SYS_BTN_ZOOM_IN");
  Add_Def_Btn("SYS_BTN_ZOOM_OUT");
  Build_Navigation();
}

// The search edit is added after Build_Navigation and so stands behind the close button, with the
// text filter button right after it.
O_SForm_ToolBar::O_SForm_ToolBar(Component* owner) : O_Navigation_ToolBar(owner, false) {
  for (std::string_view k : {"SYS_BTN_MARK", "SYS_BTN_CHOOSE", "SYS_BTN_FILTER"}) Add_Def_Btn(k);
  Build_Navigation();
  // 200 wide with 100 for the caption leaves 100 for the text, since neither of the small buttons
  // is asked for.
  F_Search_Edit = new O_Bar_Edit(this, "SEARCH_EDIT", "S_SEARCH", "نص البحث", "Search Text", 200, 100, false, false);
  Add_Bar_Edit(F_Search_Edit);
  Add_Def_Btn("SYS_BTN_FILTER_SEARCH");
}

O_ROForm_ToolBar::O_ROForm_ToolBar(Component* owner) : O_Navigation_ToolBar(owner, false) {
  Add_Def_Btn("SYS_BTN_REFRESH_REP");
  Add_Def_Btn("SYS_BTN_SAVE", "RO");
  Add_Def_Btn("SYS_BTN_PRINT");
  for (std::string_view k : {"SYS_BTN_PRINTPREVIEW", "SYS_BTN_CUSTOMIZE", "SYS_BTN_ZOOM_IN",
                             "SYS_BTN_ZOOM_OUT", "SYS_BTN_CANCELREPORT", "SYS_BTN_EXPORT", "SYS_BTN_HTML"})
    Add_Def_Btn(k);
  Add_Def_Btn("SYS_BTN_SEND_EMAIL", "RO");
  Add_Def_Btn("SYS_BTN_PDF", "RO", -1, [this](Component&) { PDF_Click(); });
  // The HTML button was added by the loop above without a click, so it is bound afterwards by its
  // id.
  Set_Button_Event("SYS_BTN_HTML", [this](Component&) { HTML_Click(); });
  Build_Navigation();
  F_Search_Edit = new O_Bar_Edit(this, "SEARCH_EDIT", "S_SEARCH", "بحث", "Search", 120, 40, true, false);
  Add_Bar_Edit(F_Search_Edit);
  F_go_page_Edit = new O_Bar_Edit(this, "GO_PAGE_EDIT", "S_GO_PAGE", "صفحة رقم", "Page no", 120, 60, false, true);
  Add_Bar_Edit(F_go_page_Edit);
}

void O_ROForm_ToolBar::HTML_Click() {
  o_preForm* form = Parent_PreForm();
  const T_Report_Output_Service* service = Report_Output_Service();
  if (!service || !service->Export_HTML || !service->Has_Report) return No_Reports_Message(form);
  // A form that has not produced a report yet is passed over without a message.
  if (!form || service->Has_Report(*form) != LOGIC_TRUE) return;
  form->Execute_Error(service->Export_HTML(*form));
}

// Makes a file name from the caption: characters that file names may not hold and control
// characters become "_", so "Sales 1/2: A" starts the name as "Sales 1_2_ A". Bytes of Arabic
// letters in UTF-8 are all above 0x7F and stay as they are.
std::string Report_File_Proposal(const o_preForm& form, std::string_view extension) {
  std::string proposal = Trim_Text(form.caption());
  for (char& c : proposal)
    if (std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos || static_cast<unsigned char>(c) < 0x20) c = '_';
  // A caption that is empty or only blanks gives way to the form's name.
  if (proposal.empty()) proposal = form.name();
  return proposal + " " + Today_Greg_Text() + std::string(extension);
}

void O_ROForm_ToolBar::PDF_Click() {
  o_preForm* form = Parent_PreForm();
  const T_Report_Output_Service* service = Report_Output_Service();
  if (!service || !service->Write_PDF || !service->Has_Report) return No_Reports_Message(form);
  if (!form || service->Has_Report(*form) != LOGIC_TRUE) return;
  const std::string sid = form->session_id();
  // The user names the file; the proposal reads as the report does (its caption and today's date)
  // in the data location's PDF folder.
  const std::string folder = PDF_Folder(get_session_path(sid));
  std::error_code ec;
  // A failure is ignored here: the folder is only where the dialog starts, and the user may choose
  // another.
  std::filesystem::create_directories(folder, ec);
  const std::string proposal = Report_File_Proposal(*form, ".PDF");
  platform::FileDialogRequest request;
  request.title = Language() == T_Language::LATIN ? "Save as PDF" : "حفظ كملف PDF";
  request.filter = "PDF (*.PDF)|*.PDF";
  request.default_ext = "PDF";
  request.initial_dir = folder;
  request.file_name = proposal;
  std::string file;
  // Cancelling the dialog, or a blank name, ends the click with nothing written.
  if (!platform::Application::instance().modal_host().save_file(request, file) || Trim_Text(file).empty()) return;
  // "Sales" becomes "Sales.PDF", but a name that already has an extension of any kind keeps it.
  if (std::filesystem::path(file).extension().empty()) file += ".PDF";
  const std::string written = service->Write_PDF(*form, file);
  // An empty answer means that no file was written. From here on the path that the service gives
  // back counts, not the one asked for.
  if (written.empty()) return;
  // The result is not looked at, as the message below names the file in either case. A file saved
  // outside the program and data folders is not opened, because Open_Document refuses it.
  Open_Document_File(sid, written);
  Show_Info_Msg(Language(), "تم الحفظ : " + platform::isolate_path(written), "saved to : " + written);
}

// Writes the report to a temporary file of the session and hands it to the mail form.
void O_ROForm_ToolBar::SEND_Rep2EMAIL(Component&) {
  o_preForm* form = Parent_PreForm();
  const T_Report_Output_Service* service = Report_Output_Service();
  if (!service || !service->Write_PDF || !service->Has_Report) return No_Reports_Message(form);
  if (!service->Show_Mail_Form) return No_Mail_Message(form);
  if (!form || service->Has_Report(*form) != LOGIC_TRUE) return;
  const std::string sid = form->session_id();
  const std::string file = get_session_temp_file_name(sid, ".PDF");
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
  const std::string written = service->Write_PDF(*form, file);
  if (!written.empty()) service->Show_Mail_Form(sid, form->Language(), {written});
  // Both names are removed because the service may have written under another one; when they are
  // equal the second removal finds nothing. The mail form must be done with the file when it
  // returns.
  Delete_Files({file, written});
}

O_PForm_ToolBar::O_PForm_ToolBar(Component* owner) : O_Basic_ToolBar(owner, false) {
  Add_Clear_Form_Btn();
  Add_Def_Btn("SYS_BTN_PROCESS");
  Build_Basic();
}

O_RQForm_ToolBar::O_RQForm_ToolBar(Component* owner) : O_Basic_ToolBar(owner, false) {
  Add_Clear_Form_Btn();
  Add_Def_Btn("SYS_BTN_PAGESETUP");
  Add_Def_Btn("SYS_BTN_VALIDATE_FORM");
  Add_Def_Btn("SYS_BTN_PRINT");
  Add_Def_Btn("SYS_BTN_EXPORT");
  Add_Def_Btn("SYS_BTN_DISPLAY");
  // Added hidden, so that its place in the order is fixed and a form that wants it only has to
  // show it.
  if (O_Bar_Btn* b = Add_Def_Btn("SYS_BTN_ADD_COLUMNS")) b->set_visible(false);
  Add_Def_Btn("SYS_BTN_EXTRA_OBJ_FILTER");
  Build_Basic();
}

O_MainForm_ToolBar::O_MainForm_ToolBar(Component* owner) : O_Basic_ToolBar(owner, false) {
  // Set before any button is added, because Insert_Btn takes the button size from the strip's
  // height.
  set_height(kHeight);
  // The calculator and the calendar of the window the bar stands on.
  Add_Def_Btn("SYS_BTN_CALCULATOR", {}, -1, [this](Component&) {
    // The form is looked up at the click and not when the strip is built; on a window of another
    // kind the click does nothing.
    if (auto* f = dynamic_cast<U_Abs_form*>(ParentForm())) f->Show_Form_Calculator();
  });
  Add_Def_Btn("SYS_BTN_CALENDAR", {}, -1, [this](Component&) {
    if (auto* f = dynamic_cast<U_Abs_form*>(ParentForm())) f->Show_Form_Calendar();
  });
  for (std::string_view k : {"SYS_BTN_NEXT_FORM", "SYS_BTN_COMBO_OPEN_FORMS", "SYS_BTN_PREV_FORM",
                             "SYS_BTN_TOGGEL_MEU_TREE", "SYS_BTN_MENU_AS_BTN", "SYS_BTN_TOGGEL_OUTLOOK"})
    Add_Def_Btn(k);
  Insert_Dureve_Btn(-1);
  Build_Basic();
  // Build_Basic has added the plain close button; here only its hint and picture change to those
  // of leaving the program. The id stays "SYS_BTN_CANCEL", so its click, its short key and each
  // search by id go on working.
  if (O_Bar_Btn* b = Button("SYS_BTN_CANCEL"); const T_Btn_Def* d = Find_Btn_Def("SYS_BTN_CANCEL", "MAIN")) {
    if (b) {
      b->Hint.Assign(d->AHint, d->LHint);
      b->ResID(d->Glyph);
      b->Language(Language());
    }
  }
}

// ---------------------------------------------------------------------------------------------

namespace {

// Compares whole path elements from the root, not characters: "/data/app" holds "/data/app/x.pdf"
// but not "/data/application/x.pdf". The file must come in already canonical, as the folder is
// made so here. An empty folder, or one that cannot be resolved, holds nothing.
bool Inside_Folder(const std::filesystem::path& file, const std::string& folder) {
  if (folder.empty()) return false;
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::weakly_canonical(std::filesystem::path(folder), ec);
  if (ec || base.empty()) return false;
  auto f = file.begin();
  for (auto b = base.begin(); b != base.end(); ++b, ++f) {
    if (b->empty()) continue;  // a trailing "/" gives an empty last element
    if (f == file.end() || *f != *b) return false;
  }
  return true;
}

}  // namespace

// Opens a document with the program that the system has for it, but only an existing regular file
// under the program folder or the session's data folder. A missing file gives SHELL_NOT_FOUND, one
// elsewhere SHELL_FAILED, and otherwise the answer of Shell_Open is passed on.
int Open_Document(std::string_view session_id, std::string_view file) {
  std::error_code ec;
  const std::filesystem::path p =
      std::filesystem::weakly_canonical(std::filesystem::path(std::string(file)), ec);
  if (ec || !std::filesystem::is_regular_file(p, ec)) return SHELL_NOT_FOUND;
  if (!Inside_Folder(p, Program_Path()) && !Inside_Folder(p, get_session_path(session_id)))
    return SHELL_FAILED;
  return Shell_Open(p.string());
}

// The same as a yes or no; callers that must tell a missing file from a refused one use
// Open_Document.
T_Logic Open_Document_File(std::string_view session_id, std::string_view file) {
  return Open_Document(session_id, file) == SHELL_STARTED ? LOGIC_TRUE : LOGIC_FALSE;
}

}  // namespace zyl
