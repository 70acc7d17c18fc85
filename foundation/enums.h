#pragma once

// The vocabulary every layer shares: the base types, the enumerations, the small records and the
// converters between enumeration values and the codes under which they are kept in database columns,
// configuration files and form designs. The codes are stored data: the converters read and write
// exactly these texts, and the ordinals of the enumerations are the members' positions.

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace zyl {

// ---------------------------------------------------------------------------------------------
// Basic types

// A boolean held as one character, '0' (false) or '1' (true). It is the form flags take in memory,
// in database columns and in configuration files; readers differ in how they treat other characters.
using T_Logic = char;
inline constexpr T_Logic LOGIC_FALSE = '0';
inline constexpr T_Logic LOGIC_TRUE = '1';

enum class T_Logic_Type { ltNon, ltOff, ltOn };

using T_Level = int;       // 0..99, a level number of a levelled code
using TEffectDepth = int;  // 0..10
using T_Ptr_Text = std::string*;
using t_char_array = std::string;  // a growable array of bytes

// Result codes: 0 is success, a negative number is a message number of the message catalogue.
using T_Result = std::int16_t;

inline constexpr bool Is_Zero(int code) {
  return code == 0;
}
inline constexpr bool Is_No_Error(int code) {
  return code == 0;
}
inline constexpr bool Is_Error(int code) {
  return code != 0;
}
inline constexpr T_Result Logic2Result(T_Logic value) {
  return value == '0' ? -1 : 0;
}

inline constexpr bool Is_Found(long long index) {
  return index >= 0;
}
inline constexpr bool Is_Valid_Index(long long index) {
  return index >= 0;
}
inline constexpr bool Is_Not_Found(long long index) {
  return index < 0;
}
inline constexpr bool Is_Invalid_Index(long long index) {
  return index < 0;
}
inline constexpr bool Is_Pos_Found(long long pos) {
  return pos > 0;
}
inline constexpr bool Is_Pos_Not_Found(long long pos) {
  return pos <= 0;
}
inline constexpr bool Is_Positive(long double n) {
  return n > 0;
}
inline constexpr bool Is_Not_Positive(long double n) {
  return n <= 0;
}
inline constexpr bool Is_Nil(const void* p) {
  return p == nullptr;
}
inline constexpr bool Is_Assigned(const void* p) {
  return p != nullptr;
}

// A set of members of an enumeration (at most 64 members), the counterpart of a bit set over the
// members' ordinals.
template <typename E>
class Enum_Set {
 public:
  constexpr Enum_Set() = default;
  constexpr Enum_Set(std::initializer_list<E> members) {
    for (E m : members) include(m);
  }
  constexpr bool contains(E m) const { return (bits_ & bit(m)) != 0; }
  constexpr Enum_Set& include(E m) {
    bits_ |= bit(m);
    return *this;
  }
  constexpr Enum_Set& exclude(E m) {
    bits_ &= ~bit(m);
    return *this;
  }
  constexpr bool empty() const { return bits_ == 0; }
  constexpr std::uint64_t bits() const { return bits_; }
  constexpr Enum_Set operator|(Enum_Set o) const { return from_bits(bits_ | o.bits_); }
  constexpr Enum_Set operator&(Enum_Set o) const { return from_bits(bits_ & o.bits_); }
  constexpr Enum_Set operator-(Enum_Set o) const { return from_bits(bits_ & ~o.bits_); }
  constexpr bool operator==(const Enum_Set&) const = default;
  static constexpr Enum_Set from_bits(std::uint64_t b) {
    Enum_Set s;
    s.bits_ = b;
    return s;
  }

 private:
  static constexpr std::uint64_t bit(E m) { return std::uint64_t{1} << static_cast<unsigned>(m); }
  std::uint64_t bits_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Enumerations (members in declaration order; the ordinal is the position from 0)

enum class t_form_resize_type_element { frtnone, frtfit, frtresize, frtallowmax };
using t_form_resize_type = Enum_Set<t_form_resize_type_element>;

enum class T_Data_Type {
  IS_TEXT,
  IS_NUMBER,
  IS_MEMO,
  IS_DATE,
  IS_TIME,
  IS_IMAGE,
  IS_LOGIC,
  IS_UNKNOWN,
  IS_FLDS,
  IS_TABLE,
  IS_OBJECT
};
enum class T_Language { ARABIC, LATIN, LANG_02, LANG_03, LANG_04, LANG_NONE };
enum class T_Language_Mode { Arab, English, BILENGUAL };
enum class T_Menu_Show_Mode { msmNormal, msmSecurity };
enum class t_change_type { ctNone, ctAll, ctSelected };
enum class T_Date_Type { HEJRY, GREGORIAN };
enum class t_init_date_type { idnone, idtoday, idfirstPeriod, idlastPeriod };
enum class T_Table_Type { ttTable, ttView };
enum class T_Form_Type {
  ftAbs_Form,
  ftPre_Form,
  ftO_Form,
  ftDE_Form,
  ftP_Form,
  ftRQ_Form,
  ftRO_Form,
  ftSearch_Form,
  ftQ_Form,
  ftMain_form,
  ftpassword_form
};
enum class T_Control_Type {
  IS_NONE,
  IS_CONTROL,
  IS_DATA_CONTROL,
  IS_EDIT,
  IS_TEXT_EDIT,
  IS_EDIT_NAME,
  IS_DATE_EDIT,
  IS_NUM_EDIT,
  IS_CHECK,
  IS_MEMO_CTRL,
  IS_PICTURE,
  IS_RADIO,
  IS_COMBO,
  IS_LIST,
  IS_COLUMN,
  IS_COUNTER_COLUMN,
  IS_EDIT_COLUMN,
  IS_TEXT_COLUMN,
  IS_NUM_COLUMN,
  IS_DATE_COLUMN,
  IS_MEMO_COLUMN,
  IS_BTN_COLUMN,
  IS_IMAGE_COLUMN,
  IS_CHECK_COLUMN,
  IS_COMBO_COLUMN,
  IS_GAUGE_COLUMN,
  IS_MAX_COLUMN,
  IS_Custom_GRID,
  IS_GRID,
  IS_SEARCH_GRID,
  IS_QUERY_GRID,
  IS_PANEL,
  IS_BUTTON,
  IS_LABEL,
  IS_FRAME,
  IS_GAUGE,
  IS_MENU,
  IS_PAGE
};
enum class T_External_Ctrl_Type { ectFld, ectName, ectLevel, ectDate, ectDetailed, ectNone };
enum class T_Control_Mode {
  CONTROL_IS_UNKNOWN,
  CONTROL_IS_EDITED,
  CONTROL_IS_PASSWORD,
  CONTROL_IS_DISPLAYED,
  CONTROL_IS_DISPLAYED_NON_STOP,
  CONTROL_IS_HIDDEN,
  CONTROL_IS_ALWAYS_EDITED,
  CONTROL_IS_ALWAYS_DISPLAYED,
  CONTROL_IS_ALWAYS_HIDDEN
};
enum class t_control_action_type { catSaved, catSaveEmpty, catEnabled, catVisible };
enum class T_Sort_Order { soNone, soAsc, soDesc };
enum class T_Dict_Status { dtNoStatus, dtBasic, dtVoucher };
enum class t_approve_status { asnone, asnotapproved, asapproved, asrejected };
enum class t_user_approve_type { uatNone, uatApprove, uatTrans };
enum class t_dict_approve_type { datNone, datApprove, datTransOn, datTransOff };
enum class T_Form_Fire_Mode { ffmMaster, ffmSlave };
enum class t_stream_Type { stAny, stico, stBmp, stGif, stjpg, stPng, stWord, stExcel, stPDF, stText };
using t_stream_Type_set = Enum_Set<t_stream_Type>;
enum class t_drag_mode { dmnone, dmoff, dmon };
enum class T_Auto_Number_Type { atNoAuto, atContinous, atYearly, atPeriodically, atDaily };
enum class T_Search_Parent_Type { spNon, spControl, spColumn };
enum class T_ctrl_search_type { cstNone, cstSearch, cstSingle };
enum class T_Which_fld_Type { ftFld_Name, ftMaster_Fld_name };
enum class T_Update_State {
  usNone,
  usAdd,
  usSubtract,
  usMultiply,
  usDivid,
  usReplace,
  usEqual,
  usEqualNot,
  usLess,
  usEqualLess,
  usGreater,
  usEqualGreater,
  usLikeAll,
  usLike,
  usNot,
  usAnd,
  usOr,
  usOpenParanthes,
  usCloseParanthes
};
enum class T_Icon_Menu_Group_Location { glUp, glMove, glDown };
enum class T_Rep_Sum_Type { rstNone, rstSum, rstNoSum };
enum class T_ctrl_valid_Type { cvtnone, cvtforiegn, cvtfirst, cvtfirstexist, cvtlast };
enum class t_name_type { ntnone, ntNoModule, ntDefault_module, ntGeneric_module };
enum class TShadowDirection {
  edNone,
  edUp,
  edUpRight,
  edRight,
  edDownRight,
  edDown,
  edDownLeft,
  edLeft,
  edUpLeft
};
enum class TPictureType { ptNone, ptFile, ptRes, ptDBase };
enum class TShadowStyle { eoNormal, eoReal, eoExtrude, eoGraduated };
enum class TGraduationFace { goNone, goVertical, goHorizontal };
enum class T_Negative_Num_Format { nfSigned, nfUnsigned, nfNoSign, nfReverseSign };
enum class T_Key_Action {
  kaNon,
  kaUP,
  kaDOWN,
  kaNEXT,
  kaPREV,
  kaPGUP,
  kaPGDN,
  kaHOME,
  kaEND,
  kaTOP,
  kaBottom,
  kaGridPrev,
  kaComboUp,
  kaComboDown,
  kaExitNEXT,
  kaExitPrev,
  kaDeleteRow,
  kaInsertRow,
  kaMarkRow,
  kaHelp,
  kaSave,
  kaDelete,
  kaPrint,
  kaFirstRecord,
  kaLastRecord,
  kaNextRecord,
  kaPrevRecord,
  kaChangeCaption,
  kaFireSearch,
  kaFireForm,
  kaClear,
  kaCalculator,
  kaCalendar,
  kaChangeColor,
  kaOtherKey
};
enum class T_Resalah_Status { rsUnread, rsload, rsView, rsRead, rsDelete, rsRemove };
enum class T_Resalah_Type { rtInternal, rtExternal };
enum class t_caption_align { caside, caTop, cabottom };
enum class T_Ctrl_Security { csNotSecured, csSecured, csSecuredIfExist };
enum class T_Security_Action { saNon, saOff, saOn };
enum class t_search_compare_type { sctExact, sctMatchFirst, sctMatchNear, sctMatchAny };
enum class t_event_type { etany, etmemory, etdb };
enum class T_Type { tNormal, tMask, tNumeric };
enum class T_Format_Type { ftNone, ftLevels, ftSegmented, ftAutoSerial, ftManualSerial, ftDictionary };
enum class T_DB_TYPE {
  LOC_DB_TYPE,
  CONFIG_DB_TYPE,
  DATA_DB_TYPE,
  SDATA_DB_TYPE,
  SYS_DB_TYPE,
  HISTORY_DB_TYPE,
  SEND_DB_TYPE,
  RECEIVE_DB_TYPE,
  EXTRA1_DB_TYPE,
  EXTRA2_DB_TYPE,
  NO_DB_TYPE
};
enum class T_Search_Type { EXACT_MATCH, MATCH_NEAREST, MATCH_BEFORE, MATCH_AFTER, MATCH_LAST_REC };
enum class T_Form_Operation {
  foNone,
  foCreate,
  foStart,
  foEnd,
  foClose,
  foShow,
  foHidden,
  foClear,
  foSave,
  foSaveAdd,
  foSaveModify,
  foDelete,
  foProcess,
  foFocus,
  foLoadFromDisk,
  foValidate,
  foLanguage,
  foExit,
  foPrint
};
using T_Form_state = Enum_Set<T_Form_Operation>;
enum class T_Menu_Status { msInUse, msMenuCopy };
using T_Menu_State = Enum_Set<T_Menu_Status>;
enum class t_control_state { csvalidate, csprevalidate, csloadfromfile, csinitdata, csclear, csload };
using t_control_state_set = Enum_Set<t_control_state>;
enum class T_Frame_Location { flInside, flOutside, flOnline };
enum class T_Frame_Style { bsNoFrame, bsLowered, bsRaised };
enum class T_Frame_Shape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine };
enum class T_Perm_Type {
  ptVOID_PERM,
  ptADD_PERM,
  ptUPD_PERM,
  ptDEL_PERM,
  ptDISP_PERM,
  ptPRN_PERM,
  ptACCESS_PERM,
  ptCustomize_Report_Perm
};
using t_perm_type_set = Enum_Set<T_Perm_Type>;
enum class T_Access_Type {
  NO_ACCESS,
  READ_WRITE_ACCESS,
  REPORT_ACCESS,
  PROCESS_ACCESS,
  SECURITY_ACCESS,
  ALL_ACCESS
};
enum class T_User_Type {
  utNORMAL_USER,
  utDATA_ENTRY_USER,
  utQUERY_REPORT_USER,
  utMODULE_COMPANY_SUPER_USER,
  utMODULE_SUPER_USER,
  utCOMPANY_SUPER_USER,
  utADMIN_USER
};
enum class T_Property_Type {
  PROPERTY_TEXT,
  PROPERTY_2TEXT,
  PROPERTY_NUM,
  PROPERTY_LOGIC,
  PROPERTY_DATE,
  PROPERTY_ID,
  PROPERTY_NUM_STR,
  PROPERTY_MEMO
};
enum class T_Move_Direction { mdNext, mdPrev, mdFirst, mdLast };
enum class T_Hor_Alignment { haLeft, haRight, haCenter };
enum class T_Ver_Alignment { vaTop, vaBottom, vaCenter };
enum class T_Printing_Device { pdNone, pdScreen, pdPrinter, pdExcel, pdFile, pdImage, pdPDF };
enum class T_Rep_Item_Mode { imHidden, imVisible, imAlwaysVisible, imAlwaysHidden };
enum class T_visible_Mode { vmHidden, vmVisible, vmAlwaysVisible, vmAlwaysHidden };
enum class T_Rep_Item_Type { itItem, itColumn };
enum class T_Rep_Item_Shape { isText, isLine, isPicture };
enum class T_Element_Parent {
  epNon,
  epPageHeader,
  epPageFooter,
  epItem,
  epColumnData,
  epColumnHeader,
  epColumnFooter,
  epGroupHeader,
  epGroupFooter
};
enum class T_Element_Type { etElement, etText, etSystemText, etLine, etPicture };
enum class T_Line_Direction { ldNone, ldHorizontal, ldVertical };
enum class T_Line_Type { ltNone, ltTableLeft, ltTableRight, ltHorizontalFullWidth };
enum class T_DBE { dbeADO, dbeBDE, dbeFDAC, dbeExpress, dbeSqlite };
enum class t_transfer_format { tfadon, tfjson };
enum class t_env_type { etmobile, etdesktop, etservice, etweb2db, etweb2server, ethttpserver, ethttpservice };

// Font styles read from the style letters kept in layout files ("B", "I", "U", "S").
enum class T_Font_Style { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using T_Font_Styles = Enum_Set<T_Font_Style>;

// The shift keys held with a key press; Key2Key_Action looks at the exact set.
enum class T_Shift_Key { ssShift, ssAlt, ssCtrl };
using T_Shift_State = Enum_Set<T_Shift_Key>;

// Key codes handed to Key2Key_Action. They keep the numbering of the original keyboard codes so that
// key codes kept in designs and settings stay valid; the controls layer maps its toolkit's keys to them.
namespace keys {
inline constexpr int Tab = 0x09;
inline constexpr int Enter = 0x0D;
inline constexpr int Space = 0x20;
inline constexpr int Page_Up = 0x21;
inline constexpr int Page_Down = 0x22;
inline constexpr int End = 0x23;
inline constexpr int Home = 0x24;
inline constexpr int Left = 0x25;
inline constexpr int Up = 0x26;
inline constexpr int Right = 0x27;
inline constexpr int Down = 0x28;
inline constexpr int Insert = 0x2D;
inline constexpr int Delete = 0x2E;
inline constexpr int Escape = 0x1B;
inline constexpr int F1 = 0x70;  // F1..F12 are consecutive
inline constexpr int F2 = 0x71;
inline constexpr int F3 = 0x72;
inline constexpr int F4 = 0x73;
inline constexpr int F5 = 0x74;
inline constexpr int F6 = 0x75;
inline constexpr int F7 = 0x76;
inline constexpr int F8 = 0x77;
inline constexpr int F9 = 0x78;
inline constexpr int F10 = 0x79;
inline constexpr int F11 = 0x7A;
inline constexpr int F12 = 0x7B;
// Letters and digits are their upper-case ASCII codes ('N', 'Y', '1').
}  // namespace keys

// ---------------------------------------------------------------------------------------------
// Events shared by all layers

using t_error_event = std::function<void(T_Result&)>;
using t_object_event = std::function<void(void* sender)>;
using t_object_error_event = std::function<void(void* sender, T_Result&)>;
using t_logic_event = std::function<void(T_Logic&)>;
using t_object_mark_error_event = std::function<void(void* sender, const std::string& mark, T_Result&)>;
using T_Text_Event = std::function<void(std::string&)>;  // the handler may replace the text
using T_Adjust_Text_Event = std::function<void(std::string&)>;
using T_Number_Event = std::function<void(long double)>;
using T_Normal_Event = std::function<void()>;
using T_Search_Filter_Event = std::function<void(const std::string& alias, std::string& filter)>;

// ---------------------------------------------------------------------------------------------
// Records

struct t_coordinate {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  void init() { left = top = width = height = 0; }
};
void Init_Coordinate(t_coordinate& c);
void Clear_Coordinate(t_coordinate& c);

// The description of one database connection.
struct T_DB_Data {
  std::string DB_Path;
  std::string Sql_DB_Name;
  std::string Server_Name;
  std::string Driver_Name;
  std::string Native_Driver_Name;
  std::string User_Name;
  std::string Password;  // in clear here; it is scrambled only in configuration files
  T_DB_TYPE DB_Type = T_DB_TYPE::LOC_DB_TYPE;
  std::string db_id;
};
// Empties every text field; the role stays.
void Clear_DB_Data(T_DB_Data& data);

struct T_Level_Rec {
  std::int32_t width = 0;
  std::string Text;
  std::string Dict_Id;
};
using T_Rec_Levels = std::array<T_Level_Rec, 99>;

struct T_Alias_Fld_Name {
  std::string Alias;
  std::string Fld_Name;
};

// Debit and credit of a code in local and transaction currency. After adjust and after every
// arithmetic operation, Balance = Debit - Credit and Curr_Balance = Curr_Debit - Curr_Credit.
struct T_Trans_Balance {
  long double Debit = 0;
  long double Credit = 0;
  long double Curr_Debit = 0;
  long double Curr_Credit = 0;
  long double Balance = 0;
  long double Curr_Balance = 0;

  void init();
  void adjust();
  // Moves negative amounts to the opposite side; the balances are left as they are.
  void adjust_sign();
};
using T_Year_Trans_Balance = std::array<T_Trans_Balance, 12>;

void Clear_Trans_Balance(T_Trans_Balance& b);
void Calc_Trans_Balance(T_Trans_Balance& b);
void Add_Trans_Balance(T_Trans_Balance& b, const T_Trans_Balance& other);
void Subtract_Trans_Balance(T_Trans_Balance& b, const T_Trans_Balance& other);
void Multiply_Trans_Balance(T_Trans_Balance& b, const T_Trans_Balance& other);
// Each of the six amounts divided by the matching one of other; 0 where that is 0.
void Divide_Trans_Balance(T_Trans_Balance& b, const T_Trans_Balance& other);
void Clear_Year_Balance(T_Year_Trans_Balance& year);

struct T_Module_Voucher_Rec {
  std::string Dict_Id;
  std::string Voucher_type;
  std::string AName;
  std::string LName;
  T_Logic Posted = '0';
};

// ---------------------------------------------------------------------------------------------
// Logic converters

T_Logic Boolean2Logic(bool value);
T_Logic Bool2Logic(bool value);
std::string Boolean2Text(bool value);
bool Logic2Boolean(T_Logic value);
std::string Logic2Text(T_Logic value);
T_Logic Num2Logic(long double n);
T_Logic Number2Logic(long double n);
int Logic2Num(T_Logic value);
int Logic2Number(T_Logic value);
T_Logic_Type Logic2Logic_Type(T_Logic value);
T_Logic Not_Logic(T_Logic value);
bool Text2Boolean(std::string_view text);
T_Logic Text2Logic(std::string_view text);

// ---------------------------------------------------------------------------------------------
// Language and calendar

int Language2Int(T_Language lang);
T_Language Int2Language(int n);  // an ordinal outside 0..5 gives LANG_NONE
std::string Language2Text(T_Language lang);
T_Language Text2Language(std::string_view text);
std::string Lang_Mode2Text(T_Language_Mode mode);
T_Date_Type Int2Date_Type(int n);
std::string Date2Str(std::string_view date);
std::string Str2Date(std::string_view date);

// ---------------------------------------------------------------------------------------------
// Stored codes

T_Data_Type Text2Data_Type(std::string_view text);
std::string Data_Type2Text(T_Data_Type type);

std::string DB_Type2Text(T_DB_TYPE type);
int DB_Type2Int(T_DB_TYPE type);
T_DB_TYPE Text2DB_Type(std::string_view text);

T_DBE Text2DBE(std::string_view text);

T_Control_Mode Text2Ctrl_Mode(std::string_view text);
std::string Ctrl_Mode2Text(T_Control_Mode mode);
T_Logic Is_Edit_Mode_Logic(T_Control_Mode mode);
T_Logic Is_Not_Edit_Mode_Logic(T_Control_Mode mode);
T_Logic Is_Enabled_Mode_Logic(T_Control_Mode mode);
T_Logic Is_Non_Stop_Mode_Logic(T_Control_Mode mode);
T_Logic Is_Hidden_Mode_Logic(T_Control_Mode mode);
T_Logic Is_Visible_Mode_Logic(T_Control_Mode mode);

T_Control_Type Text2Ctrl_Type(std::string_view name);
T_Control_Type Code2Ctrl_Type(std::string_view text);
std::string Ctrl_Type2Code(T_Control_Type type);

T_ctrl_search_type Text2Ctrl_Search_Type(std::string_view text);
T_Hor_Alignment Text2Hor_Alignment(std::string_view text);
std::string Hor_Alignment2Text(T_Hor_Alignment align);

// Colours in the 0x00BBGGRR layout; CL_NONE is the no-colour value.
using T_Color = std::uint32_t;
inline constexpr T_Color CL_NONE = 0x1FFFFFFF;
T_Color Text2Color(std::string_view name);
T_Color Color_Or_Default(T_Color color, T_Color default_color);
T_Logic Color_Is_Set(T_Color color);

T_Font_Styles Text2Font_Styles(std::string_view text);

T_Access_Type Text2Access_Type(std::string_view text);
std::string Access_Type2Text(T_Access_Type type);

T_User_Type Text2User_Type(std::string_view text);
std::string User_Type2Text(T_User_Type type);
std::string User_Type_Name(T_User_Type type, T_Language lang);
bool Is_Admin_User_Type(T_User_Type type);
bool Is_Super_User_Type(T_User_Type type);

std::string Perm_Set2Text(t_perm_type_set perms);
t_perm_type_set Text2Perm_Set(std::string_view text);
T_Logic Perm_In_Text(T_Perm_Type perm, std::string_view text);
t_perm_type_set Perm_Set_Or(t_perm_type_set a, t_perm_type_set b);
T_Logic Perm_Set_Has_One(t_perm_type_set perms);
t_perm_type_set No_Perm_Set();
t_perm_type_set Full_Perm_Set();

t_approve_status Text2Approve_Status(std::string_view text);
std::string Approve_Status2Text(t_approve_status status);
t_user_approve_type Text2User_Approve_Type(std::string_view text);
std::string User_Approve_Type2Text(t_user_approve_type type);
t_dict_approve_type Text2Dict_Approve_Type(std::string_view text);
std::string Dict_Approve_Type2Text(t_dict_approve_type type);

T_Auto_Number_Type Text2Auto_Number_Type(std::string_view text);
std::string Auto_Number_Type2Text(T_Auto_Number_Type type);
T_Logic Is_Auto_Number_Logic(T_Auto_Number_Type type);

std::string Format_Type2Text(T_Format_Type type);
T_Format_Type Text2Format_Type(std::string_view text);

std::string Resalah_Type2Text(T_Resalah_Type type);
T_Resalah_Type Text2Resalah_Type(std::string_view text);
std::string Resalah_Status2Text(T_Resalah_Status status);
T_Resalah_Status Text2Resalah_Status(std::string_view text);

std::string Stream_Type2Ext(t_stream_Type type);
t_stream_Type Ext2Stream_Type(std::string_view ext);
bool Is_Image_Stream_Type(t_stream_Type type);
bool Is_Image_File(std::string_view file_name);

// foSave becomes foSaveAdd for a new record (exists "0") and foSaveModify otherwise.
T_Form_Operation Resolve_Save_Operation(T_Form_Operation op, T_Logic record_exists);

// Suite modules, named by their two-letter codes.
std::string Module_AName(std::string_view code);
std::string Module_LName(std::string_view code);
std::string Module_Sig(std::string_view code);

// ---------------------------------------------------------------------------------------------
// Keys

// The action of a key with the exact set of shift keys held. A Tab is consumed: key becomes 0.
T_Key_Action Key2Key_Action(int& key, T_Shift_State shift);

}  // namespace zyl
