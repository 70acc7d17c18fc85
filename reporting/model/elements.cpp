#include "reporting/model/elements.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "controls/date_edit.h"
#include "controls/list_utils.h"
#include "controls/painting.h"
#include "controls/pictures.h"
#include "forms/search_form.h"
#include "foundation/basic_session.h"
#include "foundation/numbers.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/locale_text.h"
#include "reporting/model/rep_page.h"

namespace zyl {
namespace {

std::uint32_t g_last_element_no = 0;
thread_local Element_Paint_Scope* t_paint_scope = nullptr;

int Direction_Of(T_Language language) {
  return t_paint_scope ? t_paint_scope->Direction(language) : Lang_Direction(language);
}

T_Language First_Lang() {
  return t_paint_scope ? t_paint_scope->Lang1() : Get_Lang1();
}

// Coordinates computed from real numbers are rounded to the nearest integer, halves to even.
int Round_Coord(double v) {
  return static_cast<int>(std::nearbyint(v));
}

bool Shows(T_Rep_Item_Mode m) {
  return m == T_Rep_Item_Mode::imVisible || m == T_Rep_Item_Mode::imAlwaysVisible;
}

int Swap_Left_Right(int alignment) {
  if (alignment == 0) return 1;
  if (alignment == 1) return 0;
  return alignment;
}

bool Is_Column(const Element_Item_Hooks* item) {
  return item && item->Element_Item_Kind() == T_Element_Item_Kind::ikColumn;
}

// A canvas to measure texts on when the report gives none: a page canvas at 96 pixels per inch.
platform::Canvas& Fallback_Measure_Canvas() {
  static platform::Bitmap bitmap(1, 1);
  return bitmap.canvas();
}

std::string Html_Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default:
        // Control characters never go into the page raw (a browser drops or garbles them, and a
        // form feed or an escape in a name ends up in the file as is): as character references.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
          out += "&#" + std::to_string(static_cast<int>(static_cast<unsigned char>(c))) + ";";
        else
          out += c;
    }
  }
  return out;
}

}  // namespace

std::string Html_Font_Size(int points) {
  if (points < 0) return "+5";
  if (points <= 8) return "-2";
  if (points <= 10) return "-1";
  if (points <= 12) return "0";
  if (points <= 14) return "+1";
  if (points <= 18) return "+2";
  if (points <= 24) return "+3";
  if (points <= 36) return "+4";
  return "+5";
}

std::string Num2Thousands_Text(int decimals, T_Negative_Num_Format format, long double n) {
  switch (format) {
    case T_Negative_Num_Format::nfSigned: return Num2Thousands_Text(decimals, false, n);
    case T_Negative_Num_Format::nfUnsigned: return Num2Thousands_Text(decimals, true, n);
    case T_Negative_Num_Format::nfNoSign: return Num2Thousands_Text(decimals, false, n < 0 ? -n : n);
    case T_Negative_Num_Format::nfReverseSign: return Num2Thousands_Text(decimals, false, -n);
  }
  return Num2Thousands_Text(decimals, false, n);
}

// ---------------------------------------------------------------------------------------------
// Element_Paint_Scope

Element_Paint_Scope::Element_Paint_Scope()
    : f_draw(std::make_unique<Paint_Direction_Scope>()), f_outer(t_paint_scope) {
  t_paint_scope = this;
}

Element_Paint_Scope::~Element_Paint_Scope() {
  t_paint_scope = f_outer;
}

int Element_Paint_Scope::Direction(T_Language language) {
  int& d = f_direction[static_cast<int>(language)];
  if (d < 0) d = Lang_Direction(language);
  return d;
}

T_Language Element_Paint_Scope::Lang1() {
  if (f_lang1 < 0) f_lang1 = static_cast<int>(Get_Lang1());
  return static_cast<T_Language>(f_lang1);
}

T_Language Element_Lang1() { return First_Lang(); }

int Element_Direction(T_Language language) { return Direction_Of(language); }

// ---------------------------------------------------------------------------------------------
// O_Element

O_Element::O_Element(int L, int H, int W, int T) : ARect{L, T, L + W, T + H}, F_No(++g_last_element_no) {}

O_Element::~O_Element() = default;

std::uint32_t O_Element::Last_No() {
  return g_last_element_no;
}

namespace {

// The fonts set last, shared by the elements that take an equal one.
std::vector<std::shared_ptr<const t_font>>& Shared_Fonts() {
  static std::vector<std::shared_ptr<const t_font>> fonts;
  return fonts;
}

}  // namespace

O_Element_Font::O_Element_Font() {
  static const std::shared_ptr<const t_font> default_font = std::make_shared<const t_font>();
  f_font = default_font;
}

void O_Element_Font::assign(const platform::Font& font) {
  if (f_font->same_as(font)) return;
  auto& shared = Shared_Fonts();
  for (const auto& known : shared)
    if (known->same_as(font)) {
      f_font = known;
      return;
    }
  auto copy = std::make_shared<t_font>();
  copy->assign(font);
  f_font = copy;
  // A few recent fonts are enough: a report's cells take turns among their columns' fonts.
  if (shared.size() >= 16) shared.erase(shared.begin());
  shared.push_back(f_font);
}

t_font& O_Element_Font::Own() {
  auto copy = std::make_shared<t_font>();
  copy->assign(*f_font);
  f_font = copy;
  return *copy;
}

O_Value& O_Element::Latin_Value() {
  if (Single_Value == LOGIC_TRUE) return Arabic_Value;
  if (F_Latin_Value == nullptr) F_Latin_Value = std::make_unique<O_Value>(F_Latin_Type);
  return *F_Latin_Value;
}

const O_Value& O_Element::Latin_Value() const {
  if (Single_Value == LOGIC_TRUE) return Arabic_Value;
  if (F_Latin_Value != nullptr) return *F_Latin_Value;
  static const O_Value empty_text(T_Data_Type::IS_TEXT), empty_number(T_Data_Type::IS_NUMBER);
  return F_Latin_Type == T_Data_Type::IS_NUMBER ? empty_number : empty_text;
}

void O_Element::Dict_Id(std::string id) {
  if (F_Ids == nullptr && id.empty()) return;
  if (F_Ids == nullptr) F_Ids = std::make_unique<T_Element_Ids>();
  F_Ids->dict_id = std::move(id);
}

void O_Element::form_param(std::string p) {
  if (F_Ids == nullptr && p.empty()) return;
  if (F_Ids == nullptr) F_Ids = std::make_unique<T_Element_Ids>();
  F_Ids->form_param = std::move(p);
}

O_Value& O_Element::Element_Value(T_Language language) {
  if (Single_Value == LOGIC_TRUE || language == First_Lang()) return Arabic_Value;
  return Latin_Value();
}

T_Language O_Element::Language() const {
  if (Parent_Table) return Parent_Table->Language();
  if (Parent_Rep) return Parent_Rep->Language();
  return First_Lang();
}

bool O_Element::right2left() const {
  return Direction_Of(Language()) == 0;
}

T_Rep_Item_Mode O_Element::Element_Mode() const {
  if (!Parent_Item) return F_Element_Mode;
  const T_Rep_Item_Mode mode = Parent_Item->Item_Mode();
  if (Shows(mode) && Second_Parent) return Second_Parent->Item_Mode();
  return mode;
}

T_Logic O_Element::Is_Visible() const {
  if (!Shows(Element_Mode())) return LOGIC_FALSE;
  if (Row_Info && Row_Info->Hidden == LOGIC_TRUE) return LOGIC_FALSE;
  return LOGIC_TRUE;
}

std::uint32_t O_Element::Page_No() const {
  if (Row_Info) return static_cast<std::uint32_t>(Row_Info->Page_No);
  return F_Page_No;
}

int O_Element::Row_No() const {
  if (Row_Info) return Row_Info->Row_No();
  return F_Row_No;
}

T_Color O_Element::Color() const {
  if (Color_Is_Set(F_Clr) == LOGIC_TRUE) return F_Clr;
  if (Row_Info && Color_Is_Set(Row_Info->Color) == LOGIC_TRUE) return Row_Info->Color;
  if (Is_Column(Parent_Item)) {
    const T_Color user = Parent_Item->User_Color();
    if (Color_Is_Set(user) == LOGIC_TRUE) return user;
    if (Element_Parent == T_Element_Parent::epColumnHeader) return Element_Silver;
    if (Line_No >= 2) return Element_Second_Line_Color;
    return F_Clr;
  }
  if (Parent_Item) {
    const T_Color user = Parent_Item->User_Color();
    if (Color_Is_Set(user) == LOGIC_TRUE) return user;
  }
  return F_Clr;
}

int O_Element::Alignment() const {
  if (!Parent_Item) return F_ALign;
  if (Element_Parent == T_Element_Parent::epColumnHeader) return Parent_Item->Header_Alignment();
  return Parent_Item->Item_Alignment();
}

std::string O_Element::Dict_Id() const {
  const std::string own = F_Ids != nullptr ? F_Ids->dict_id : std::string();
  if (!own.empty() || !Parent_Item) return own;
  return Parent_Item->Dict_Id();
}

std::string O_Element::form_param() const {
  const std::string own = F_Ids != nullptr ? F_Ids->form_param : std::string();
  if (!own.empty() || !Parent_Item) return own;
  return Parent_Item->form_param();
}

std::string O_Element::Parent_Id() const {
  return Parent_Item ? Parent_Item->Item_Id() : std::string("-1-");
}

std::string O_Element::Module_Id() const {
  return Parent_Item ? Parent_Item->Dict_Module_Id() : std::string();
}

std::string O_Element::Form_Id() const {
  return Parent_Item ? Parent_Item->Form_Id() : std::string();
}

std::string O_Element::session_id() const {
  if (Parent_Rep) return Parent_Rep->session_id();
  return Parent_Item ? Parent_Item->session_id() : std::string();
}

platform::Rect O_Element::Base_Rect() const {
  platform::Rect r = ARect;
  if (!Parent_Item) return r;
  const Element_Item_Hooks& item = *Parent_Item;
  int height = item.Element_Item_Kind() == T_Element_Item_Kind::ikGroup ? ARect.bottom - ARect.top + 1
                                                                          : item.Item_Height();
  if (Row_Info && Row_Info->Height >= 1)
    height = Row_Info->Height;
  else if (Row_Info && Row_Info->Row_Height > 0)
    height = Row_Info->Row_Height;
  r = {r.left, r.top, r.left + item.Item_Width(), r.top + height};

  const Element_Table_Hooks* table = Parent_Table ? Parent_Table : item.Item_Table();
  if (Is_Column(Parent_Item)) {
    if (table && table->Is_Placed_Table()) {
      int grow = -1;
      switch (Element_Parent) {
        case T_Element_Parent::epColumnData: grow = table->Row_Height(); break;
        case T_Element_Parent::epColumnHeader: grow = table->Header_Height(); break;
        case T_Element_Parent::epColumnFooter:
        case T_Element_Parent::epGroupFooter: grow = table->Footer_Height(); break;
        default: break;
      }
      if (grow >= 0) {
        const int row_height = Row_Info && Row_Info->Row_Height > 0 ? Row_Info->Row_Height : 0;
        r.left = item.Item_Left();
        r.right = item.Item_Left() + item.Item_Width() - 1;
        r.bottom = r.top + row_height;
        if (row_height == 0) r.bottom += grow;
      }
    }
    r = item.Get_Adjusted_Rect(*this, r);
    r.left += Left_Shift;
    r.right += Left_Shift;
  } else if (item.On_Page_Band() && item.Item_Alignment() == 2) {
    const int own_width = ARect.right - ARect.left;
    r.left = item.Item_Left() + Left_Shift;
    r.right = r.left + own_width;
  }
  if (Element_Parent == T_Element_Parent::epGroupHeader && table) r.right = table->Table_Width() - r.left;
  return r;
}

platform::Rect O_Element::Ratio_Rect() const {
  platform::Rect r = Base_Rect();
  const double ratio = Parent_Table ? Parent_Table->Get_Columns_Ratio() : 1.0;
  if (ratio != 1.0) {
    r.left = Left_Shift + Round_Coord((r.left - Left_Shift) * ratio);
    r.right = Left_Shift + Round_Coord((r.right - Left_Shift) * ratio);
  }
  return r;
}

// An element mirrors when its direction differs from the creation language's, and the whole page
// of a report generated right to left mirrors once more (its view reads from the right edge); the
// two flips leave exactly the elements that read right to left mirrored, whatever the language the
// report was generated in. Mirroring only by the first rule left a report generated and shown in
// Arabic with its columns from the left edge on the screen, in page pictures and in PDF.
bool O_Element::Mirrored() const {
  return Parent_Rep != nullptr && right2left();
}

platform::Rect O_Element::AdjustedRect(int xShift, int yShift) const {
  platform::Rect r = Ratio_Rect();
  if (Mirrored()) {
    const int w = Parent_Rep->NetReportWidth();
    r = {w - r.right, r.top, w - r.left, r.bottom};
  }
  return r.offset(-xShift, -yShift);
}

namespace {

// The characters of amounts and dates besides their digits.
constexpr std::string_view Number_Separators = ",.-/: ";

bool Is_Digit(char c) {
  return c >= '0' && c <= '9';
}

// A text of digits and separators only, holding a digit.
bool Is_Number_Text(std::string_view text) {
  bool digit = false;
  for (const char c : text) {
    if (Is_Digit(c))
      digit = true;
    else if (Number_Separators.find(c) == std::string_view::npos)
      return false;
  }
  return digit;
}

}  // namespace

int Text_Width_Cache::Measured(platform::Canvas& canvas, const platform::Font& font,
                               const std::string& text) {
  canvas.set_font(font);
  return canvas.text_width(text);
}

bool Text_Width_Cache::Digits_Interchangeable(platform::Canvas& canvas, const platform::Font& font) {
  const auto known = f_digits_alike.find(&font);
  if (known != f_digits_alike.end()) return known->second;
  // Every pair of a digit with a digit or a separator measures as its form with "0" for the digits:
  // the digits advance alike and no kerning tells them apart.
  const std::string characters = "0123456789" + std::string(Number_Separators);
  bool alike = true;
  for (std::size_t i = 0; alike && i < characters.size(); ++i)
    for (std::size_t j = 0; alike && j < characters.size(); ++j) {
      const char a = characters[i], b = characters[j];
      if (!Is_Digit(a) && !Is_Digit(b)) continue;
      if ((a == '0' || !Is_Digit(a)) && (b == '0' || !Is_Digit(b))) continue;
      const std::string pair{a, b};
      const std::string zeros{Is_Digit(a) ? '0' : a, Is_Digit(b) ? '0' : b};
      alike = Measured(canvas, font, pair) == Measured(canvas, font, zeros);
    }
  f_digits_alike.emplace(&font, alike);
  return alike;
}

int Text_Width_Cache::Width(platform::Canvas& canvas, const platform::Font& font, const std::string& text) {
  // The font by its address: the elements hold their fonts while their pages are written.
  const platform::Font* address = &font;
  f_key.assign(reinterpret_cast<const char*>(&address), sizeof address);
  const std::size_t head = f_key.size();
  f_key += text;
  if (Is_Number_Text(text) && Digits_Interchangeable(canvas, font))
    for (std::size_t i = head; i < f_key.size(); ++i)
      if (Is_Digit(f_key[i])) f_key[i] = '0';
  const auto found = f_widths.find(f_key);
  if (found != f_widths.end()) return found->second;
  const int w = Measured(canvas, font, text);
  f_widths.emplace(f_key, w);
  return w;
}

platform::Rect O_Element::Get_Text_Rect(Text_Width_Cache* widths) const {
  return Get_Text_Rect(Get_Exported_Text(), widths);
}

std::vector<std::string> O_Element::Wrapped_Text_Lines(Text_Width_Cache* widths) const {
  const std::string text = Get_Exported_Text();
  const platform::Rect box = AdjustedRect(0, 0);
  // The room the screen gives a wrapped text: the element less its margins on both sides.
  const int room = box.width() - 2 * kTextMargin;
  platform::Canvas* measure = Parent_Rep ? Parent_Rep->Measure_Canvas() : nullptr;
  platform::Canvas& canvas = measure ? *measure : Fallback_Measure_Canvas();
  const auto width = [&](const std::string& line) {
    if (widths != nullptr) return widths->Width(canvas, Font, line);
    canvas.set_font(Font);
    return canvas.text_width(line);
  };
  if (room <= 0 || width(text) <= room) return {text};
  std::vector<std::string> lines;
  std::string line;
  for (const std::string& word : Split2List(text, " ")) {
    if (word.empty()) continue;
    const std::string longer = line.empty() ? word : line + " " + word;
    if (line.empty() || width(longer) <= room) {
      line = longer;
    } else {
      lines.push_back(line);
      line = word;
    }
  }
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

platform::Rect O_Element::Get_Text_Rect(const std::string& text, Text_Width_Cache* widths) const {
  platform::Rect r = AdjustedRect(0, 0);
  platform::Canvas* measure = Parent_Rep ? Parent_Rep->Measure_Canvas() : nullptr;
  platform::Canvas& canvas = measure ? *measure : Fallback_Measure_Canvas();
  int w = 0;
  if (widths != nullptr) {
    w = widths->Width(canvas, Font, text);
  } else {
    canvas.set_font(Font);
    w = canvas.text_width(text);
  }
  if (w == 0) return r;
  int alignment = Alignment();
  if (right2left()) alignment = Swap_Left_Right(alignment);
  switch (alignment) {
    case 0: r.right = r.left + w + 5; break;
    // The text ends 5 pixels inside the right edge, as it starts 5 pixels inside the left one.
    case 1: r.left = r.right - w - 5; break;
    default: {
      // The text's own span, centred where the text is drawn centred.
      const int middle = (r.left + r.right) / 2;
      r.left = middle - w / 2;
      r.right = r.left + w;
    }
  }
  return r;
}

std::string O_Element::Get_Value_Text() const {
  if (Single_Value != LOGIC_TRUE && Language() != First_Lang()) return Latin_Value().AsText();
  return Arabic_Value.AsText();
}

std::string O_Element::Get_Exported_Text() const {
  if (Is_Visible() != LOGIC_TRUE) return {};
  const std::string caption = Caption.Get(Language());
  const std::string value = Get_Value_Text();
  if (!Trim_Text(caption).empty() && !Trim_Text(value).empty()) return caption + " : " + value;
  return caption + value;
}

T_Logic O_Element::Text_Exist_In_Element(T_Language language, const std::string& text) const {
  std::string value = Get_Value_Text();
  if (Data_Type == T_Data_Type::IS_NUMBER) value = Remove_Commas(value);
  const std::string& caption = language == First_Lang() ? Caption.AText() : Caption.LText();
  return (Pos_Text(text, value) > 0 || Pos_Text(text, caption) > 0) ? LOGIC_TRUE : LOGIC_FALSE;
}

int O_Element::Get_Excel_Cell_X() const {
  // A mirrored element goes to a right-to-left sheet, whose column A stands at the right: its place
  // is counted from the page's right edge as it is drawn, which is its left edge as laid out.
  int x = Is_Column(Parent_Item) ? Parent_Item->Order_Visible()
                                 : (Mirrored() ? Ratio_Rect().left : AdjustedRect(0, 0).left) / 72;
  return x == 0 ? 1 : x;
}

void O_Element::Scale_Rect(platform::Rect& r, double hRatio, double vRatio) const {
  r.left = Round_Coord(r.left * hRatio);
  r.right = Round_Coord(r.right * hRatio);
  r.top = Round_Coord(r.top * vRatio);
  r.bottom = Round_Coord(r.bottom * vRatio);
}

namespace {

// Makes the font smaller, no smaller than `smallest` pixels, until the text fits the room; whether
// it fits.
bool Shrink_To_Fit(platform::Canvas& canvas, platform::Font& font, const std::string& text, int room, int smallest) {
  canvas.set_font(font);
  int width = canvas.text_width(text);
  while (width > room && room > 0 && std::abs(font.height()) > smallest) {
    const int height = font.height();
    int smaller = static_cast<int>(static_cast<long long>(height) * room / width);
    if (std::abs(smaller) >= std::abs(height)) smaller = height < 0 ? height + 1 : height - 1;
    font.set_height(std::abs(smaller) < smallest ? (height < 0 ? -smallest : smallest) : smaller);
    canvas.set_font(font);
    width = canvas.text_width(text);
  }
  return width <= room;
}

}  // namespace

void O_Element::Paint_Font(platform::Font& font, double vRatio, T_Printing_Device device) const {
  font.assign(Font);
  if (Parent_Item) {
    font.set_name("MS Sans Serif");
    switch (Element_Parent) {
      case T_Element_Parent::epColumnData:
      case T_Element_Parent::epColumnFooter:
      case T_Element_Parent::epGroupFooter:
        font.set_size(8);
        font.set_color(platform::clBlack);
        font.set_styles(0);
        break;
      case T_Element_Parent::epColumnHeader:
        font.set_size(10);
        font.set_color(platform::clBlack);
        font.set_styles(static_cast<int>(platform::FontStyle::fsBold));
        break;
      case T_Element_Parent::epGroupHeader:
        font.set_size(12);
        font.set_color(platform::clNavy);
        font.set_styles(static_cast<int>(platform::FontStyle::fsBold));
        break;
      default: break;
    }
    Element_Config_Hooks* config = Parent_Rep ? Parent_Rep->Element_Config() : nullptr;
    if (Parent_Item->Font_Changed())
      font.assign(Parent_Item->Item_Font());
    else if (config)
      config->Get_Item_Font(Parent_Item->Item_Name(), Element_Parent, font);
  }
  // Off the printer a scaled page (the preview's zoom) scales its fonts with its rectangles, so a
  // text keeps its place in its cell at every zoom.
  if (vRatio != 1.0 && device != T_Printing_Device::pdPrinter)
    font.set_height(static_cast<int>(vRatio * font.height()));
}

void O_Element::Paint_Element(platform::Canvas& canvas, int xShift, int yShift, double hRatio, double vRatio,
                              T_Printing_Device device) {
  if (Is_Visible() != LOGIC_TRUE) return;
  platform::Rect r = AdjustedRect(xShift, yShift);
  if (Parent_Item && Parent_Rep) {
    if (Element_Config_Hooks* config = Parent_Rep->Element_Config()) config->Set_Item(*Parent_Item, Element_Parent);
  }

  // 2-3. The brush.
  const T_Color colour = Color();
  bool clear = Color_Is_Set(colour) != LOGIC_TRUE || (Parent_Rep && colour == Parent_Rep->Report_Color());
  T_Color brush = colour;
  if (device == T_Printing_Device::pdScreen && Parent_Rep) {
    const O_Element* selected = Parent_Rep->Selected_Element();
    const O_basic_rep_Row_Info* selected_row = Parent_Rep->Selected_Row_Info();
    const bool in_selected_row = selected && selected->Row_Info && selected_row &&
                                 selected_row->Elements().indexof(this) >= 0;
    const bool in_selected_column = selected && Element_Parent == T_Element_Parent::epColumnData &&
                                    selected->Element_Parent == T_Element_Parent::epColumnHeader &&
                                    selected->Parent_Id() == Parent_Id();
    if (in_selected_row || in_selected_column) {
      brush = Element_Silver;
      clear = false;
    }
  }
  // 4. The item's paint hooks.
  if (Parent_Item) {
    Parent_Item->Do_OnPaint(*this);
    Parent_Item->Do_OnPaint_Element(*this);
  }

  // 5. Caption and value parts.
  const T_Language language = Language();
  const bool rtl = right2left();
  std::string value = Get_Value_Text();
  if (Data_Type == T_Data_Type::IS_LOGIC) {
    const bool yes = value == "1";
    value = language == T_Language::ARABIC ? (yes ? "نعم" : "لا") : (yes ? "Yes" : "No");
  }
  std::string caption = Caption.Get(language);
  if (!Trim_Text(caption).empty() && !Trim_Text(value).empty()) caption += " : ";
  platform::Rect cap_rect = r, value_rect = r;
  const int cap_width = std::max(Cap_Width, 0);
  if (rtl) {
    cap_rect.left = r.right - cap_width;
    value_rect.right = cap_rect.left;
  } else {
    cap_rect.right = r.left + cap_width;
    value_rect.left = cap_rect.right;
  }
  const int cap_alignment = Cap_Width < 1 ? Alignment() : (rtl ? 1 : 0);
  int value_alignment = Alignment();
  if (Mirrored() && Data_Type != T_Data_Type::IS_NUMBER)
    value_alignment = Swap_Left_Right(value_alignment);
  const T_Logic wrap = (Element_Parent == T_Element_Parent::epColumnHeader ||
                        Element_Parent == T_Element_Parent::epGroupHeader)
                           ? LOGIC_TRUE
                           : LOGIC_FALSE;

  // 7-8. Font and scale.
  platform::Font font;
  Paint_Font(font, vRatio, device);
  // A table wider than its page is drawn smaller as a whole: its texts shrink with its columns, so
  // each keeps the room its column was made for (the columns alone shrinking cut their texts).
  if (const double ratio = Parent_Table ? Parent_Table->Get_Columns_Ratio() : 1.0; ratio > 0 && ratio < 1.0)
    font.set_height(static_cast<int>(ratio * font.height()));
  Scale_Rect(r, hRatio, vRatio);
  Scale_Rect(cap_rect, hRatio, vRatio);
  Scale_Rect(value_rect, hRatio, vRatio);

  // 9-12. Fill, caption, value.
  const auto brush_color = static_cast<platform::Color>(brush);
  if (!clear) Fill_Rect_Color(canvas, r, brush_color);
  constexpr int kSmallest = 5;  // pixels: below it a figure is no longer read
  if (cap_rect.width() > 0 && !caption.empty()) {
    // A caption is not cut either: on a page narrower than the report (the printer's) its room
    // shrinks with the page while its letters keep their size, so it is drawn at the size that fits,
    // as a text of words is (to half its size at most).
    platform::Font cap_font = font;
    if (wrap != LOGIC_TRUE)
      Shrink_To_Fit(canvas, cap_font, " " + caption, cap_rect.width() - 2 * kTextMargin,
                    std::max(kSmallest, std::abs(font.height()) / 2));
    Draw_Text_In_Rect(canvas, cap_rect, " " + caption, wrap, language, cap_alignment, &cap_font);
  }
  std::string shown = " " + value;
  // A cell's text is never cut: wider than its cell's room, it is drawn at the size that fits (on
  // the screen and in every file alike); the cell is never widened. An amount, a code or any
  // one-word value shrinks as far as it is legible, and only an amount that no legible size fits
  // shows "*****"; a text of words (a name, a footer's label) shrinks to half its size at most, and
  // past that is cut at the cell's edge. Titles wrap in their rows instead.
  const std::string trimmed = Trim_Text(value);
  if (wrap != LOGIC_TRUE && !trimmed.empty()) {
    const bool one_word = Data_Type == T_Data_Type::IS_NUMBER || trimmed.find(' ') == std::string::npos;
    const int room = value_rect.width() - 2 * kTextMargin;
    const int smallest = one_word ? kSmallest : std::max(kSmallest, std::abs(font.height()) / 2);
    if (!Shrink_To_Fit(canvas, font, shown, room, smallest) && Data_Type == T_Data_Type::IS_NUMBER) shown = "*****";
  }
  if (Draw_With_Clear == LOGIC_TRUE && !clear) Fill_Rect_Color(canvas, value_rect, brush_color);
  Draw_Text_In_Rect(canvas, value_rect, shown, wrap, language, value_alignment, &font);

  // 13. The selection's frame.
  if (device == T_Printing_Device::pdScreen && Parent_Rep && Parent_Rep->Selected_Element() == this) {
    const platform::BrushStyle keep = canvas.brush().style;
    const platform::Color keep_color = canvas.brush().color;
    canvas.brush() = {platform::clBlack, platform::BrushStyle::bsSolid};
    canvas.frame_rect(r);
    canvas.brush() = {keep_color, keep};
  }
}

std::string O_Element::ExportReportToHTML(int colspan, int rowspan) const {
  static const char* const kAlign[] = {"LEFT", "RIGHT", "CENTER"};
  const int a = Alignment();
  std::string s = "<TD ALIGN=\"";
  s += kAlign[(a >= 0 && a <= 2) ? a : 0];
  s += "\" BGCOLOR=" + Upper_Text(Color_To_Hex_RGB(static_cast<platform::Color>(Color()))) + " ";
  if (colspan > 1) s += "COLSPAN=" + std::to_string(colspan) + " ";
  s += "HEIGHT=" + std::to_string(ARect.bottom - ARect.top) + " ";
  s += "NOWRAP ";
  if (rowspan > 1) s += "ROWSPAN=" + std::to_string(rowspan) + " ";
  s += "VALIGN=\"MIDDLE\" >\r\n";
  if (Font.bold()) s += "<B>";
  if (Font.italic()) s += "<I>";
  if (Font.style(platform::FontStyle::fsUnderline)) s += "<U>";
  if (Font.style(platform::FontStyle::fsStrikeOut)) s += "<STRIKE>";
  // The face is quoted: every face name of the old desktop with a blank ("MS Sans Serif") would
  // otherwise end the attribute at its first word.
  s += "<FONT FACE=\"" + Html_Escape(Font.name()) + "\" SIZE=\"" + Html_Font_Size(Font.size()) +
       "\" COLOR=" + Upper_Text(Color_To_Hex_RGB(Font.color())) + " >\r\n";
  s += Html_Escape(Get_Exported_Text()) + "\r\n";
  s += "</FONT>";
  if (Font.style(platform::FontStyle::fsStrikeOut)) s += "</STRIKE>";
  if (Font.style(platform::FontStyle::fsUnderline)) s += "</U>";
  if (Font.italic()) s += "</I>";
  if (Font.bold()) s += "</B>";
  s += "\r\n</TD>\r\n";
  return s;
}

void O_Element::Invalidate() const {
  if (!Parent_Rep || Is_Visible() != LOGIC_TRUE) return;
  if (static_cast<int>(Page_No()) == Parent_Rep->Current_Page_No()) Parent_Rep->InvalidateReports();
}

void O_Element::Do_Double_Click() {
  if (Parent_Item) Parent_Item->Do_Double_Click(*this);
}

T_Result O_Element::Fire_Form() {
  const T_Language language = Language();
  const std::string session = session_id();
  std::string code = Element_Value(language).AsText();
  return Fire_Form_Modal(session, language, Module_Id(), Module_Id(), get_session_comp_id(session), Form_Id(), Dict_Id(),
                         form_param(), code);
}

T_Logic O_Element::Fire_Calendar() {
  const platform::Rect r = AdjustedRect(0, 0);
  const platform::Point at{r.left, r.top};
  std::string date = Arabic_Value.AsText();
  return Show_Calendar(Language(), Date_Type, date, nullptr, &at);
}

// ---------------------------------------------------------------------------------------------
// Kinds

O_Text_Element::O_Text_Element(int L, int H, int W, int T) : O_Element(L, H, W, T) {
  Element_Type = T_Element_Type::etText;
  Single_Value = LOGIC_FALSE;
  Data_Type = T_Data_Type::IS_TEXT;
}

O_Date_Element::O_Date_Element(int L, int H, int W, int T) : O_Text_Element(L, H, W, T) {
  Single_Value = LOGIC_TRUE;
  Data_Type = T_Data_Type::IS_DATE;
}

std::string O_Date_Element::Get_Value_Text() const {
  const std::string date = Arabic_Value.AsText();
  if ((!date.empty() && date != Empty_Date_Text) || Clear_On_Empty != LOGIC_TRUE)
    return Format_Date_Text(Date_Type, date, Date_Format, Language());
  return {};
}

O_Num_Element::O_Num_Element(int L, int H, int W, int T) : O_Text_Element(L, H, W, T) {
  Data_Type = T_Data_Type::IS_NUMBER;
  Arabic_Value.Data_Type(T_Data_Type::IS_NUMBER);
  F_Latin_Type = T_Data_Type::IS_NUMBER;
}

T_Numeric_Format O_Num_Element::PrintingFormat() const {
  T_Numeric_Format format = F_Numeric_Format;
  if (Parent_Item && Parent_Item->Numeric_Format(format)) return format;
  return F_Numeric_Format;
}

bool Is_Rounded_Number_Text(std::string_view text, int decimals) {
  if (text == "-0") return false;  // Num2Text writes no negative zero
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  if (whole.empty() || (whole.size() > 1 && whole.front() == '0')) return false;
  if (point != std::string_view::npos && (fraction.empty() || fraction.back() == '0')) return false;
  if (static_cast<int>(fraction.size()) > std::min(decimals, 4)) return false;
  for (const std::string_view part : {whole, fraction})
    for (const char c : part)
      if (c < '0' || c > '9') return false;
  const std::size_t significant = whole == "0" ? fraction.size() - std::min(fraction.find_first_not_of('0'), fraction.size())
                                               : whole.size() + fraction.size();
  return significant <= 15;
}

namespace {

// Num2Thousands_Text of the number such a text reads as: its decimals fixed, the whole part's
// thousands separated, a negative in parentheses when asked.
std::string Thousands_Of_Rounded_Text(std::string_view text, int decimals, bool parentheses) {
  std::string t = Fix_Decimals_Text(text, decimals);
  const std::size_t start = (!t.empty() && t.front() == '-') ? 1 : 0;
  std::size_t end = t.find('.');
  if (end == std::string::npos) end = t.size();
  for (std::size_t i = end; i > start + 3; i -= 3) t.insert(i - 3, ",");
  if (parentheses && start == 1) return "(" + t.substr(1) + ")";
  return t;
}

}  // namespace

std::string O_Num_Element::Get_Value_Text() const {
  const int decimals = static_cast<int>(Dec);
  // The usual amount is held as its rounded text: written out from it, without the number read,
  // rounded and written again (a long double's digits take a slow print).
  const std::string& held = Arabic_Value.Text();
  if (PrintingFormat() != T_Numeric_Format::nfWindows && decimals >= 0 &&
      (Arabic_Value.Data_Type() == T_Data_Type::IS_NUMBER) && Is_Rounded_Number_Text(held, decimals)) {
    if (held == "0" && Clear_On_Empty == LOGIC_TRUE) return {};
    std::string text = held;
    // The sign as the negative format writes it (as Num2Thousands_Text of the number does).
    if (Negative_Format == T_Negative_Num_Format::nfNoSign && text.front() == '-') text.erase(0, 1);
    if (Negative_Format == T_Negative_Num_Format::nfReverseSign)
      text = text.front() == '-' ? text.substr(1) : text == "0" ? text : "-" + text;
    return Thousands_Of_Rounded_Text(text, decimals, Negative_Format == T_Negative_Num_Format::nfUnsigned);
  }
  const long double v = Round_Non_Zero(decimals, Arabic_Value.AsNum());
  if (v == 0 && Clear_On_Empty == LOGIC_TRUE) return {};
  if (PrintingFormat() == T_Numeric_Format::nfWindows) {
    const std::string text = platform::locale_number_text(static_cast<double>(v), decimals);
    if (!text.empty()) return text;
  }
  return Num2Thousands_Text(decimals, Negative_Format, v);
}

O_Line_Element::O_Line_Element(T_Line_Direction direction, int H, int W, int T, int L) : O_Element(L, H, W, T) {
  Element_Type = T_Element_Type::etLine;
  Line_Align = direction;
  F_Clr = 0;
}

std::unique_ptr<O_Line_Element> O_Line_Element::Create_Horizontal_Thik(int L, int H, int W, int T) {
  return std::make_unique<O_Line_Element>(T_Line_Direction::ldHorizontal, H, W, T, L);
}

std::unique_ptr<O_Line_Element> O_Line_Element::Create_Horizontal(int L, int W, int T) {
  return std::make_unique<O_Line_Element>(T_Line_Direction::ldHorizontal, 1, W, T, L);
}

std::unique_ptr<O_Line_Element> O_Line_Element::Create_Vertical(int L, int H, int T) {
  return std::make_unique<O_Line_Element>(T_Line_Direction::ldVertical, H, 1, T, L);
}

platform::Rect O_Line_Element::Base_Rect() const {
  const Element_Table_Hooks* table = Parent_Table;
  if (!table && Parent_Item) table = Parent_Item->Item_Table();
  if (Parent_Item && table) {
    const int T = table->Table_Width();
    const int M = table->Left_Margin();
    const int R = table->Report_Left_Margin() + table->Design_Left();
    const int E = R + M;
    switch (Line_Type) {
      case T_Line_Type::ltTableLeft: return {E - 1, ARect.top, E, ARect.bottom};
      case T_Line_Type::ltTableRight: return {T + M + R, ARect.top, T + M + R + 1, ARect.bottom};
      case T_Line_Type::ltHorizontalFullWidth: return {E, ARect.top, T + M + R, ARect.bottom};
      case T_Line_Type::ltNone: break;
    }
  }
  if (Line_Type == T_Line_Type::ltNone && Is_Column(Parent_Item)) {
    if (Line_Align == T_Line_Direction::ldVertical) {
      const int x = Parent_Item->Item_Left() + Parent_Item->Item_Width() + Left_Shift;
      return {x + 1, ARect.top, x + 2, ARect.bottom};
    }
    platform::Rect r = Parent_Item->Get_Adjusted_Rect(*this, ARect);
    r.left += Left_Shift;
    r.right += Left_Shift;
    return r;
  }
  return ARect;
}

void O_Line_Element::Paint_Element(platform::Canvas& canvas, int xShift, int yShift, double hRatio, double vRatio,
                                   T_Printing_Device device) {
  (void)device;
  if (Is_Visible() != LOGIC_TRUE) return;
  platform::Rect r = AdjustedRect(xShift, yShift);
  if (Parent_Item) {
    Parent_Item->Do_OnPaint(*this);
    Parent_Item->Do_OnPaint_Element(*this);
  }
  Scale_Rect(r, hRatio, vRatio);
  const auto colour = static_cast<platform::Color>(Color());
  switch (Line_Align) {
    case T_Line_Direction::ldHorizontal: Draw_Line_Color(canvas, {r.left, r.top}, {r.right, r.top}, colour); break;
    case T_Line_Direction::ldVertical: Draw_Line_Color(canvas, {r.left, r.top}, {r.left, r.bottom}, colour); break;
    case T_Line_Direction::ldNone: Draw_Line_Color(canvas, {r.left, r.top}, {r.right, r.bottom}, colour); break;
  }
}

std::string O_Line_Element::ExportReportToHTML(int, int) const {
  return {};
}

O_Picture_Element::O_Picture_Element(int L, int H, int W, int T) : O_Element(L, H, W, T) {
  Element_Type = T_Element_Type::etPicture;
  Arabic_Value.Data_Type(T_Data_Type::IS_IMAGE);
}

void O_Picture_Element::Paint_Element(platform::Canvas& canvas, int xShift, int yShift, double hRatio,
                                      double vRatio, T_Printing_Device device) {
  (void)device;
  if (Is_Visible() != LOGIC_TRUE) return;
  if (Parent_Item && Parent_Rep) {
    if (Element_Config_Hooks* config = Parent_Rep->Element_Config()) config->Set_Item(*Parent_Item, Element_Parent);
  }
  if (Parent_Item) {
    Parent_Item->Do_OnPaint(*this);
    Parent_Item->Do_OnPaint_Element(*this);
  }
  platform::Rect r = AdjustedRect(xShift, yShift);
  Scale_Rect(r, hRatio, vRatio);
  const T_Stream* stream = Arabic_Value.Asstream();
  if (stream && stream->Size() > 0) {
    platform::Bitmap picture;
    if (Stream_To_Bitmap(*stream, picture) == 0 && !picture.empty()) canvas.stretch_draw(r, picture);
  } else if (Bitmap && !Bitmap->empty()) {
    canvas.stretch_draw(r, *Bitmap);
  }
}

std::string O_Picture_Element::ExportReportToHTML(int, int) const {
  return {};
}

// ---------------------------------------------------------------------------------------------
// O_Element_List

O_Element_List::O_Element_List(bool owns_elements) : F_Owns(owns_elements) {}

O_Element_List::~O_Element_List() {
  Clear_Elements();
}

void O_Element_List::Clear_Elements() {
  if (F_Owns)
    clear_data();
  else
    clear();
}

}  // namespace zyl
