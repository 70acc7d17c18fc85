#pragma once

// Report items: the design pieces a report form places on its bands (labels, fields bound to a
// dictionary entry or a query column, captioned values, values of a criteria control, numbers,
// dates, lines, pictures). An item never paints itself in a generated report: when its band fires,
// it makes one rendered element with its value, caption, place, font and colours, and the band hands
// that element to the report.
//
// Items are plain objects, not windows: a band owns its items (report_bands.h), a report owns its
// bands (report.h). The report form that will place them keeps the component names in `Name`.
//
// Modes. `Org_Mode` is the designed mode, `Item_Mode()` the current one. The two "always" modes
// never change at run time, and an item whose dictionary (or master dictionary) is hidden from the
// user reads `imAlwaysHidden` whatever was set.
//
// Security. A code the user may not see is masked in its element ("???????", "بيان سري" /
// "Secured Data", or 0 for a number); a band holding such a code prints nothing (report_bands.h).
//
// User-interface thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "controls/font_texts.h"
#include "foundation/code_format.h"
#include "foundation/dates.h"
#include "foundation/enums.h"
#include "foundation/values.h"
#include "platform/ui/color.h"
#include "reporting/model/element_hooks.h"

namespace zyl {

class O_BLOCK;
class O_CustomReport;
class O_Dict;
class O_Element;
class O_Flds;

enum class T_Report_Items_Align { iaNone, iaLeft, iaRight, iaCenter };
enum class T_basic_Printing_status { psNone, psPrinted, psCancel };

class O_Rep_Custom_Item;
using T_Rep_Value_Event = std::function<void(O_Value& value)>;
using T_Rep_Item_Value_Event = std::function<void(O_Rep_Custom_Item& item, O_Value& value)>;
using T_Rep_Element_Event = std::function<void(O_Element& element)>;
using T_Rep_Item_Element_Event = std::function<void(O_Rep_Custom_Item& item, O_Element& element)>;

// The base of every item. As an element's parent item it answers the element's questions
// (element_hooks.h).
class O_Rep_Custom_Item : public Element_Item_Hooks {
 public:
  O_Rep_Custom_Item();
  ~O_Rep_Custom_Item() override;
  O_Rep_Custom_Item(const O_Rep_Custom_Item&) = delete;
  O_Rep_Custom_Item& operator=(const O_Rep_Custom_Item&) = delete;

  // The component name: the key of configuration rows and of field records made from elements.
  std::string Name;
  // Company whose dictionary the item uses; empty: the session's company.
  std::string Comp_Id;
  std::string F_Dict_Id;
  std::string Dict_Master_Id;
  t_font Font;
  T_Report_Items_Align Align = T_Report_Items_Align::iaNone;
  T_Data_Type Data_Type = T_Data_Type::IS_TEXT;
  T_Rep_Item_Mode Org_Mode = T_Rep_Item_Mode::imVisible;
  std::uint8_t Alignment = 2;  // 0 left, 1 right, 2 centre
  std::uint8_t Border = 0;
  O_Text Caption;
  std::string Caption_ID;
  std::int32_t Cap_Width = 0;
  T_Logic Caption_Printed = LOGIC_TRUE;
  platform::Color Color = platform::clWhite;
  T_Logic F_Font_Changed = LOGIC_FALSE;
  T_Logic Clear_On_Empty = LOGIC_FALSE;
  T_Color F_User_Color = 0;  // 0: none
  std::string Current_Dict_value;
  T_basic_Printing_status Printing_Status = T_basic_Printing_status::psPrinted;
  std::string buffer_text;
  std::int32_t order = 0;
  std::string F_form_param;

  // Design geometry in report pixels, relative to the band.
  int Left = 0, Top = 0, Width = 100, Height = 20;
  // The design values recorded when the form was loaded (Init_Org_Data), restored by Init_Item.
  int Org_Width = 0, F_Org_Top = 0, F_Org_Left = 0, F_Org_Height = 0;
  std::uint8_t F_Org_ALign = 2;

  T_Rep_Value_Event Get_Data_Arab_Event, Get_Data_Latin_Event;
  T_Rep_Item_Value_Event Get_Item_Data_Arab_Event, Get_Item_Data_Latin_Event;
  T_Rep_Element_Event OnDouble_Click, OnPaint;
  // Both languages' handlers at once; reading gives the Arabic one.
  void Get_Data_Event(T_Rep_Value_Event event) { Get_Data_Arab_Event = Get_Data_Latin_Event = std::move(event); }
  const T_Rep_Value_Event& Get_Data_Event() const { return Get_Data_Arab_Event; }
  void Get_Item_Data_Event(T_Rep_Item_Value_Event event) {
    Get_Item_Data_Arab_Event = Get_Item_Data_Latin_Event = std::move(event);
  }
  const T_Rep_Item_Value_Event& Get_Item_Data_Event() const { return Get_Item_Data_Arab_Event; }
  T_Rep_Item_Element_Event OnPaint_Element;

  const std::string& Id() const { return f_id; }
  void Id(std::string_view id);  // kept upper-cased

  // --- the band and the report
  O_BLOCK* Parent() const { return f_parent; }
  // Items of the generic kinds accept any band; the value kinds only a page band (see each kind).
  // Throws std::logic_error with the system's text when refused; nullptr always passes.
  virtual void SetParent(O_BLOCK* band);
  O_CustomReport* Get_Item_Report() const;
  int Get_Report_Width() const;
  std::string Module_Id() const;
  // The band's language, else the first system language.
  T_Language Language() const;

  // --- modes
  T_Rep_Item_Mode Item_Mode() const override;
  void Item_Mode(T_Rep_Item_Mode mode);
  void Hide_Item() { Item_Mode(T_Rep_Item_Mode::imHidden); }
  void Show_Item();
  T_Logic IS_Hidden() const;
  T_Logic IS_Visible() const;
  void Init_Org_Data();
  // Font_Changed "0", then the recorded mode, alignment and geometry back.
  void Init_Item();
  void Init_Mode() { f_item_mode = Org_Mode; }
  void Init_Alignment() { Alignment = F_Org_ALign; }
  void Init_Coordinate();

  // --- dictionary and captions
  // Looked up once for the session and the item's company; nullptr when unknown.
  O_Dict* Dict() const;
  O_Dict* get_master_Dict() const;
  void Set_Caption_Text();

  // Left on the report: the item's left; for items of a page band, the band's left added.
  virtual int Actual_Left() const { return Left; }

  // --- values and elements
  // Fills `value` for the language; a given value is copied instead (see each kind).
  virtual void Fill_Value(const O_Value* given, T_Language language, O_Value& value);
  // The element of one firing at the given place; nullptr when the item makes none.
  virtual std::unique_ptr<O_Element> Generate_Element(int left, int top, int width, int height);
  virtual void Init_Element(O_Element& element);
  void Do_Double_Click(O_Element& element) override;

  // --- what an element asks of its item
  T_Element_Item_Kind Element_Item_Kind() const override { return T_Element_Item_Kind::ikItem; }
  std::string Item_Id() const override { return f_id; }
  std::string Item_Name() const override { return Name; }
  T_Color User_Color() const override;
  int Item_Alignment() const override { return Alignment; }
  int Item_Left() const override { return Left; }
  int Item_Width() const override { return Width; }
  int Item_Height() const override { return Height; }
  bool On_Page_Band() const override;
  Element_Band_Hooks* Element_Block() const override;
  bool Font_Changed() const override { return F_Font_Changed == LOGIC_TRUE; }
  const platform::Font& Item_Font() const override { return Font; }
  T_Data_Type Item_Data_Type() const override { return Data_Type; }
  std::string Dict_Id() const override { return F_Dict_Id; }
  std::string Dict_Module_Id() const override;
  std::string form_param() const override { return F_form_param; }
  std::string session_id() const override;
  void Do_OnPaint(O_Element& element) override;
  void Do_OnPaint_Element(O_Element& element) override;

  // The design-time layout of an aligned item within the report width (`Align`); centred items
  // overlapping vertically are centred as one group. Cap_Width is then cut to the width.
  void SetBounds(int left, int top, int width, int height);

  void Init_Printing_Status() { Printing_Status = T_basic_Printing_status::psPrinted; }
  void Cancel_Printing() { Printing_Status = T_basic_Printing_status::psCancel; }

  // The kind tests the configuration and the report ask.
  // After the mode changed (a table column widens or narrows its report).
  virtual void Item_Mode_Changed(T_Rep_Item_Mode from, T_Rep_Item_Mode to) {
    (void)from;
    (void)to;
  }
  virtual bool Is_Value_Item() const { return false; }
  virtual bool Is_Number_Item() const { return false; }
  // Table columns (next layer) answer true and give their order and header/footer alignments.
  virtual bool Is_Table_Column() const { return false; }
  virtual std::int32_t Column_Order() const { return 0; }
  virtual void Column_Order(std::int32_t) {}
  int Header_Alignment() const override { return Item_Alignment(); }
  virtual void Header_Alignment(int) {}
  virtual int Footer_Alignment() const { return Item_Alignment(); }
  virtual void Footer_Alignment(int) {}
  // The column's header font; the item font for other items.
  virtual platform::Font& Header_Font() { return Font; }

 protected:
  // The handler of the language: Arabic for the first system language, else Latin.
  const T_Rep_Value_Event& Data_Event(T_Language language) const;
  const T_Rep_Item_Value_Event& Item_Data_Event(T_Language language) const;

  T_Rep_Item_Mode f_item_mode = T_Rep_Item_Mode::imVisible;
  O_BLOCK* f_parent = nullptr;  // not owned

 private:
  std::string f_id;
  mutable O_Dict* f_dict = nullptr;  // cached, not owned
  mutable bool f_dict_looked_up = false;
};

// A caption, or the report title.
class O_Rep_Label_Item : public O_Rep_Custom_Item {
 public:
  std::uint8_t Report_Title = 0;
  std::unique_ptr<O_Element> Generate_Element(int left, int top, int width, int height) override;
};

// An item with a field, a format and current values.
class O_Rep_Item : public O_Rep_Custom_Item {
 public:
  O_Rep_Item();
  ~O_Rep_Item() override;

  T_Rep_Item_Type Item_Type = T_Rep_Item_Type::itItem;
  T_Rep_Item_Shape Item_Shape = T_Rep_Item_Shape::isText;
  std::string Form_ID, Search_ID, Help_ID;
  std::string Form_Id() const override { return Form_ID; }
  std::string table_alias;
  O_Format Format;
  T_Logic Calculated = LOGIC_FALSE;
  T_Logic Single_Value = LOGIC_TRUE;
  std::string Calc_Exp;
  std::string Fld_Name_Arab, Fld_Name_Latin;
  std::string actual_Fld_Name_Arab, actual_Fld_Name_Latin;
  O_Value F_Current_Arabic_Value{T_Data_Type::IS_TEXT};
  O_Value F_Current_Latin_Value{T_Data_Type::IS_TEXT};

  void Fld_Name(std::string_view name);
  const std::string& Fld_Name() const { return Fld_Name_Arab; }
  void actual_Fld_Name(std::string_view name);
  std::string actual_Name_Arab() const;
  std::string actual_Name_Latin() const;

  // The current Latin value for a two-valued item in a language other than the first, else the
  // current Arabic value.
  const O_Value& Get_Current_Value(T_Language language) const;
  std::string AsText() const;
  long double AsNum() const;
  std::string AText() const;
  std::string LText() const;

  // The dictionary's type, format, field names, forms and hidden mode; then the captions.
  void Load_From_Dict();

  void Fill_Value(const O_Value* given, T_Language language, O_Value& value) override;
  std::unique_ptr<O_Element> Generate_Element(int left, int top, int width, int height) override;
  virtual void Set_Element_Caption(O_Element& element);

 protected:
  // Steps 1 to 7 of filling from the band's source; `param_column` allows the NAME=VALUE column.
  void Fill_From_Source(T_Language language, O_Value& value, bool param_column);
  void Keep_Current(T_Language language, const O_Value& value);
};

// An item that must sit on a page band.
class O_Rep_Block_Item : public O_Rep_Item {
 public:
  void SetParent(O_BLOCK* band) override;
  int Actual_Left() const override;
};

// What a report form tells of one of its criteria controls (filled by the report-form layer).
struct T_Rep_Control_Value {
  enum class Kind { Other, Combo, Radio, List, Check };
  // A text per language: the Latin one for any language but Arabic.
  struct Texts {
    std::string arabic, latin;
    const std::string& Get(T_Language language) const { return language == T_Language::ARABIC ? arabic : latin; }
  };
  Kind kind = Kind::Other;
  T_Strings items_arabic, items_latin;  // combo and list rows
  int selected = -1;                    // selected row, -1 none
  Texts checked_caption;                // radio group
  T_Logic logic = LOGIC_FALSE;          // check box
  Texts buffer;                         // any other control's value per language
  Texts caption;                        // the control's caption
};

// A caption part and a value part side by side.
class O_Rep_Value_Item : public O_Rep_Block_Item {
 public:
  O_Rep_Value_Item();
  std::string Control_Id;
  bool Is_Value_Item() const override { return true; }
  void Fill_Value(const O_Value* given, T_Language language, O_Value& value) override;
  std::unique_ptr<O_Element> Generate_Element(int left, int top, int width, int height) override;
  void Set_Element_Caption(O_Element& element) override;
};

class O_Rep_Single_Value_Item : public O_Rep_Value_Item {};

class O_ID_Item : public O_Rep_Single_Value_Item {};

class O_Num_Item : public O_Rep_Single_Value_Item {
 public:
  O_Num_Item();
  T_Negative_Num_Format Negative_Format = T_Negative_Num_Format::nfSigned;
  int Decimals = 0;  // the number format's decimals (code formats carry none)
  T_Numeric_Format PrintingFormat = T_Numeric_Format::nfDefined;
  bool Is_Number_Item() const override { return true; }
  bool Numeric_Format(T_Numeric_Format& format) const override {
    format = PrintingFormat;
    return true;
  }
  std::unique_ptr<O_Element> Generate_Element(int left, int top, int width, int height) override;
};

class O_Date_Item : public O_Rep_Single_Value_Item {
 public:
  O_Date_Item();
  T_Date_Format Date_Format{};
  T_Date_Type Date_Type = T_Date_Type::GREGORIAN;
  T_Logic Date_Type_Original() const { return f_date_type_original; }
  // "1" outside design time follows the system's calendar.
  void Date_Type_Original(T_Logic value);
  std::unique_ptr<O_Element> Generate_Element(int left, int top, int width, int height) override;

 private:
  T_Logic f_date_type_original = LOGIC_TRUE;
};

// Two values (Arabic and Latin).
class O_Text_Item : public O_Rep_Value_Item {
 public:
  O_Text_Item() { Single_Value = LOGIC_FALSE; }
};

class O_Line_Item : public O_Rep_Block_Item {
 public:
  O_Line_Item();
  T_Line_Direction Line_Direction = T_Line_Direction::ldHorizontal;
  std::unique_ptr<O_Element> Generate_Element(int left, int top, int width, int height) override;
};

class O_Picture_Item : public O_Rep_Block_Item {
 public:
  O_Picture_Item();
  ~O_Picture_Item() override;
  TPictureType PictureType() const { return f_picture_type; }
  void PictureType(TPictureType type);  // ptNone is ignored
  const std::string& FileName() const { return f_file_name; }
  void FileName(std::string_view name);  // a non-empty name sets ptFile
  const std::string& ResID() const { return f_res_id; }
  void ResID(std::string_view id);  // sets ptRes
  // The picture's bytes as last loaded; empty when none.
  const T_Stream& Picture() const { return *f_picture; }
  // Loads the picture from its source. A file name is looked for inside the program folder or the
  // session's data folder only: an absolute name or one that climbs out ("..") of both loads nothing.
  bool Load_Picture();
  // The full path a file name resolves to, empty when it lies outside both folders.
  std::string Resolve_File_Name(std::string_view name) const;

  void Fill_Value(const O_Value* given, T_Language language, O_Value& value) override;
  std::unique_ptr<O_Element> Generate_Element(int left, int top, int width, int height) override;

 private:
  TPictureType f_picture_type = TPictureType::ptNone;
  std::string f_file_name;
  std::string f_res_id;
  std::unique_ptr<T_Stream> f_picture;
};

// A list of items that does not own them.
class O_Items_List {
 public:
  void Add(O_Rep_Custom_Item* item) { f_items.push_back(item); }
  int count() const { return static_cast<int>(f_items.size()); }
  O_Rep_Custom_Item* Get_Item(int i) const { return f_items.at(static_cast<std::size_t>(i)); }
  // An exchange sort by `order` that never exchanges two items of order 0: unordered items stay
  // before the ordered ones in their own order.
  void Sort_Items_by_order();

 private:
  std::vector<O_Rep_Custom_Item*> f_items;
};

// Secured data, shared by bands, tables and groups.
// Masks a value the user may not see: 0 for a number, "???????" for a non-empty text; a two-valued
// element's non-empty values become "بيان سري" / "Secured Data".
void Mask_Secured_Element(O_Element& element);
// -1110 when a non-empty code lacks the system prefix the dictionary numbers its codes with; else 0.
T_Result Check_Auto_Num_Prefix(std::string_view session_id, std::string_view dict_id, std::string_view code);
// "1" (and the element masked when given) when the code fails the prefix check, or its dictionary is
// among the user's secured dictionaries and the code is secured from the user.
T_Logic Check_Secured_Value(std::string_view session_id, std::string_view dict_id, std::string_view master_dict_id,
                            O_Element* element, std::string_view code);

}  // namespace zyl
