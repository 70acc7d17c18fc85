/*
 * Pins the stored codes: each test feeds text or enumerators to the converters and compares the
 * answer with a literal. Where a type has both a reader and a writer, many tests check the two
 * against each other, so a change on one side alone shows up as a failure. Reader rules differ
 * from type to type in trimming, letter case and the fallback for unknown text, and the odd inputs
 * mark those differences. The last tests cover balance arithmetic, clearing of records and the
 * mapping of keys to actions. No fixture is shared, so the tests don't depend on each other's
 * order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/enums.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// The readers disagree about a character that is neither '0' nor '1'. Logic2Num and
// Logic2Logic_Type take 'X' as on, while Logic2Boolean and Not_Logic take it as off. Replacing one
// reader by another therefore changes results for such data.
TEST(LogicConverters, ReadersTreatOtherCharactersAsTheirRuleSays) {
  EXPECT_EQ(Text2Logic("0"), '0');
  // Blank text counts as empty and reads '0', but any other text here that isn't "0" reads '1',
  // including "2".
  EXPECT_EQ(Text2Logic(" "), '0');
  EXPECT_EQ(Text2Logic(""), '0');
  EXPECT_EQ(Text2Logic("Y"), '1');
  EXPECT_EQ(Text2Logic("2"), '1');
  EXPECT_EQ(Text2Logic(" 1 "), '1');
  EXPECT_EQ(Logic2Num('X'), 1);
  EXPECT_EQ(Logic2Num('0'), 0);
  EXPECT_FALSE(Logic2Boolean('X'));
  EXPECT_TRUE(Logic2Boolean('1'));
  EXPECT_EQ(Not_Logic('X'), '1');
  EXPECT_EQ(Not_Logic('1'), '0');
  EXPECT_EQ(Logic2Logic_Type('X'), T_Logic_Type::ltOn);
  // A result uses 0 for success, so the digits turn over: '1' becomes 0 and '0' becomes -1.
  EXPECT_EQ(Logic2Result('0'), -1);
  EXPECT_EQ(Logic2Result('1'), 0);
  // The value must be tested as a fraction: cut to an integer first, -0.5 would become 0 and read
  // '0'.
  EXPECT_EQ(Num2Logic(-0.5L), '1');
  EXPECT_EQ(Num2Logic(0), '0');
}

TEST(StoredCodes, DataTypesReadTheFirstLetterOfTheTrimmedUpperText) {
  EXPECT_EQ(Text2Data_Type(" n "), T_Data_Type::IS_NUMBER);
  EXPECT_EQ(Text2Data_Type(""), T_Data_Type::IS_UNKNOWN);
  EXPECT_EQ(Text2Data_Type("X"), T_Data_Type::IS_UNKNOWN);
  // Only the first letter decides, so a whole word such as "Date" reads like "D".
  EXPECT_EQ(Text2Data_Type("Date"), T_Data_Type::IS_DATE);
  EXPECT_EQ(Data_Type2Text(T_Data_Type::IS_UNKNOWN), "U");
  // Every other type survives the round trip through its letter.
  for (int i = 0; i <= static_cast<int>(T_Data_Type::IS_OBJECT); ++i) {
    // The cast relies on the enumerators being numbered without gaps from 0 up to IS_OBJECT. A
    // type added after IS_OBJECT would not be covered until the loop bound moves.
    const auto t = static_cast<T_Data_Type>(i);
    EXPECT_EQ(Text2Data_Type(Data_Type2Text(t)), t) << i;
  }
}

TEST(StoredCodes, DatabaseRolesAndEngines) {
  EXPECT_EQ(Text2DB_Type("9"), T_DB_TYPE::DATA_DB_TYPE);
  EXPECT_EQ(Text2DB_Type(""), T_DB_TYPE::DATA_DB_TYPE);
  // Two roles share the code "0", and "0" reads back as CONFIG_DB_TYPE, so LOC_DB_TYPE is lost
  // once it has been stored as text.
  EXPECT_EQ(DB_Type2Text(T_DB_TYPE::LOC_DB_TYPE), "0");
  EXPECT_EQ(DB_Type2Text(T_DB_TYPE::NO_DB_TYPE), "0");
  EXPECT_EQ(Text2DB_Type(DB_Type2Text(T_DB_TYPE::LOC_DB_TYPE)), T_DB_TYPE::CONFIG_DB_TYPE);
  EXPECT_EQ(DB_Type2Int(T_DB_TYPE::EXTRA2_DB_TYPE), 8);
  // Starts at 1 because the codes from 1 to 9 each come back as the same role, unlike the shared
  // "0" above.
  for (int i = 1; i <= 9; ++i) {
    const auto t = static_cast<T_DB_TYPE>(i);
    EXPECT_EQ(Text2DB_Type(DB_Type2Text(t)), t) << i;
  }
  // Engine names are read without regard to case; an empty or unknown name falls back to dbeBDE.
  EXPECT_EQ(Text2DBE("fdac"), T_DBE::dbeFDAC);
  EXPECT_EQ(Text2DBE("Sqlite"), T_DBE::dbeSqlite);
  EXPECT_EQ(Text2DBE(""), T_DBE::dbeBDE);
  EXPECT_EQ(Text2DBE("ORACLE"), T_DBE::dbeBDE);
}

TEST(StoredCodes, ControlModesRoundTripAndPredicates) {
  using M = T_Control_Mode;
  struct Row {
    const char* code;
    M mode;
    T_Logic edit, enabled, non_stop, hidden;
  };
  // Enabled and editable are separate answers: "D" is enabled but not editable, while "DS" is
  // neither and is the one mode that reports non-stop. An unknown mode behaves like an edited one.
  const Row rows[] = {
      {"U", M::CONTROL_IS_UNKNOWN, '1', '1', '0', '0'},
      {"E", M::CONTROL_IS_EDITED, '1', '1', '0', '0'},
      {"P", M::CONTROL_IS_PASSWORD, '0', '0', '0', '0'},
      {"D", M::CONTROL_IS_DISPLAYED, '0', '1', '0', '0'},
      {"DS", M::CONTROL_IS_DISPLAYED_NON_STOP, '0', '0', '1', '0'},
      {"H", M::CONTROL_IS_HIDDEN, '0', '0', '0', '1'},
      {"EA", M::CONTROL_IS_ALWAYS_EDITED, '1', '1', '0', '0'},
      {"DA", M::CONTROL_IS_ALWAYS_DISPLAYED, '0', '1', '0', '0'},
      {"HA", M::CONTROL_IS_ALWAYS_HIDDEN, '0', '0', '0', '1'},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.code);
    EXPECT_EQ(Text2Ctrl_Mode(r.code), r.mode);
    EXPECT_EQ(Ctrl_Mode2Text(r.mode), r.code);
    EXPECT_EQ(Is_Edit_Mode_Logic(r.mode), r.edit);
    // The negated predicates have no column of their own; they must be the exact opposite of edit
    // and hidden. For "D", edit is '0', so Is_Not_Edit_Mode_Logic must give '1'.
    EXPECT_EQ(Is_Not_Edit_Mode_Logic(r.mode), r.edit == '1' ? '0' : '1');
    EXPECT_EQ(Is_Enabled_Mode_Logic(r.mode), r.enabled);
    EXPECT_EQ(Is_Non_Stop_Mode_Logic(r.mode), r.non_stop);
    EXPECT_EQ(Is_Hidden_Mode_Logic(r.mode), r.hidden);
    EXPECT_EQ(Is_Visible_Mode_Logic(r.mode), r.hidden == '1' ? '0' : '1');
  }
  EXPECT_EQ(Text2Ctrl_Mode("e"), M::CONTROL_IS_UNKNOWN);  // exact code only
}

TEST(StoredCodes, ControlTypesByNameAndLetter) {
  using C = T_Control_Type;
  struct Row {
    const char* name;
    const char* letter;
    C type;
  };
  // The letter can't be worked out from the name: COMBO has "C", so CHECK is stored as "K", and
  // IMAGE as "P" while PANEL gets "A". Names and letters go through separate readers,
  // Text2Ctrl_Type and Code2Ctrl_Type.
  const Row rows[] = {
      {"ID", "E", C::IS_EDIT},      {"TEXT", "T", C::IS_TEXT_EDIT}, {"DATE", "D", C::IS_DATE_EDIT},
      {"NUM", "N", C::IS_NUM_EDIT}, {"MEMO", "M", C::IS_MEMO_CTRL}, {"BTN", "B", C::IS_BUTTON},
      {"CHECK", "K", C::IS_CHECK},  {"RADIO", "R", C::IS_RADIO},    {"COMBO", "C", C::IS_COMBO},
      {"LIST", "L", C::IS_LIST},    {"GRID", "G", C::IS_GRID},      {"IMAGE", "P", C::IS_PICTURE},
      {"PANEL", "A", C::IS_PANEL},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(Text2Ctrl_Type(r.name), r.type);
    EXPECT_EQ(Ctrl_Type2Code(r.type), r.letter);
    EXPECT_EQ(Code2Ctrl_Type(r.letter), r.type);
  }
  // Names must match in case; an unmatched name or an empty code gives IS_EDIT.
  EXPECT_EQ(Text2Ctrl_Type("grid"), C::IS_EDIT);
  EXPECT_EQ(Code2Ctrl_Type(""), C::IS_EDIT);
  // Only the first character of a code is looked at, so "Kx" reads as "K".
  EXPECT_EQ(Code2Ctrl_Type("Kx"), C::IS_CHECK);
  // A label has no letter of its own. It is written as "E", which reads back as IS_EDIT.
  EXPECT_EQ(Ctrl_Type2Code(C::IS_LABEL), "E");
}

TEST(StoredCodes, AccessAndUserKinds) {
  EXPECT_EQ(Text2Access_Type(" readwrite "), T_Access_Type::READ_WRITE_ACCESS);
  // Unknown text is not rejected but becomes PROCESS_ACCESS, so a misspelt access name goes
  // unnoticed by the caller.
  EXPECT_EQ(Text2Access_Type("whatever"), T_Access_Type::PROCESS_ACCESS);
  for (int i = 0; i <= static_cast<int>(T_Access_Type::ALL_ACCESS); ++i) {
    const auto t = static_cast<T_Access_Type>(i);
    EXPECT_EQ(Text2Access_Type(Access_Type2Text(t)), t);
  }
  EXPECT_EQ(Access_Type2Text(T_Access_Type::REPORT_ACCESS), "QUERYREPORT");

  // The position of a letter is the number of its enumerator: 'N' stands for 0 and 'A' for 6.
  // Reordering T_User_Type breaks this test and changes the meaning of stored letters.
  const char* letters = "NIOCMSA";
  for (int i = 0; i < 7; ++i) {
    const auto t = static_cast<T_User_Type>(i);
    EXPECT_EQ(User_Type2Text(t), std::string(1, letters[i]));
    // Adding 'a' - 'A' makes the letter lower case, for example 'N' (78) + 32 = 'n' (110).
    EXPECT_EQ(Text2User_Type(std::string(1, letters[i] + ('a' - 'A'))), t);  // case-blind
  }
  EXPECT_EQ(Text2User_Type("Z"), T_User_Type::utNORMAL_USER);
  EXPECT_EQ(User_Type_Name(T_User_Type::utADMIN_USER, T_Language::LATIN), "ADMINSTRATOR");
  EXPECT_EQ(User_Type_Name(T_User_Type::utADMIN_USER, T_Language::LANG_02), "مشرف");
  // 42 is no enumerator; the name lookup must answer with empty text for it.
  EXPECT_EQ(User_Type_Name(static_cast<T_User_Type>(42), T_Language::LATIN), "");
  EXPECT_TRUE(Is_Super_User_Type(T_User_Type::utMODULE_COMPANY_SUPER_USER));
  EXPECT_FALSE(Is_Super_User_Type(T_User_Type::utQUERY_REPORT_USER));
  EXPECT_FALSE(Is_Admin_User_Type(T_User_Type::utCOMPANY_SUPER_USER));
}

TEST(StoredCodes, PermissionLetters) {
  EXPECT_EQ(Perm_Set2Text(Full_Perm_Set()), "IUDVPAC");
  EXPECT_FALSE(Full_Perm_Set().contains(T_Perm_Type::ptVOID_PERM));
  // Letters may come in any order and case: "cai" gives customize, access and add, and the writer
  // then puts them back in the order of "IUDVPAC".
  const t_perm_type_set cai = Text2Perm_Set("cai");
  EXPECT_EQ(cai, (t_perm_type_set{T_Perm_Type::ptCustomize_Report_Perm, T_Perm_Type::ptACCESS_PERM,
                                  T_Perm_Type::ptADD_PERM}));
  EXPECT_EQ(Perm_Set2Text(cai), "IAC");  // written in the fixed order
  EXPECT_EQ(Perm_In_Text(T_Perm_Type::ptDEL_PERM, "iud"), '1');
  EXPECT_EQ(Perm_In_Text(T_Perm_Type::ptPRN_PERM, "IUD"), '0');
  // ptVOID_PERM has no letter, so even the full text doesn't contain it.
  EXPECT_EQ(Perm_In_Text(T_Perm_Type::ptVOID_PERM, "IUDVPAC"), '0');
  EXPECT_EQ(Perm_Set_Has_One(No_Perm_Set()), '0');
  // Not the same as a test for a non-empty set: a set that holds nothing but ptVOID_PERM still
  // counts as having no permission.
  EXPECT_EQ(Perm_Set_Has_One(t_perm_type_set{T_Perm_Type::ptVOID_PERM}), '0');
  EXPECT_EQ(Perm_Set_Has_One(Text2Perm_Set("v")), '1');
  EXPECT_EQ(Perm_Set2Text(Perm_Set_Or(Text2Perm_Set("I"), Text2Perm_Set("P"))), "IP");
}

TEST(StoredCodes, ApprovalNumberingFormatsMailAndFileKinds) {
  EXPECT_EQ(Text2Approve_Status(" 0 "), t_approve_status::asnotapproved);
  EXPECT_EQ(Text2Approve_Status("a"), t_approve_status::asapproved);
  // Unknown text becomes asnone, which is written as empty text, so reading "x" and writing it
  // again loses the "x".
  EXPECT_EQ(Text2Approve_Status("x"), t_approve_status::asnone);
  EXPECT_EQ(Approve_Status2Text(t_approve_status::asnone), "");
  EXPECT_EQ(Approve_Status2Text(t_approve_status::asrejected), "R");
  EXPECT_EQ(Text2User_Approve_Type("t"), t_user_approve_type::uatTrans);
  EXPECT_EQ(User_Approve_Type2Text(t_user_approve_type::uatApprove), "L");
  EXPECT_EQ(Text2Dict_Approve_Type("tf"), t_dict_approve_type::datTransOff);
  EXPECT_EQ(Dict_Approve_Type2Text(t_dict_approve_type::datTransOn), "TN");

  EXPECT_EQ(Text2Auto_Number_Type(" Yearly"), T_Auto_Number_Type::atYearly);
  EXPECT_EQ(Text2Auto_Number_Type("y"), T_Auto_Number_Type::atNoAuto);  // case-sensitive
  // The stored letter for daily numbering is "L", not the first letter of the word.
  EXPECT_EQ(Auto_Number_Type2Text(T_Auto_Number_Type::atDaily), "L");
  EXPECT_EQ(Auto_Number_Type2Text(T_Auto_Number_Type::atNoAuto), "");
  EXPECT_EQ(Is_Auto_Number_Logic(T_Auto_Number_Type::atNoAuto), '0');
  EXPECT_EQ(Format_Type2Text(T_Format_Type::ftLevels), "");
  EXPECT_EQ(Text2Format_Type("D"), T_Format_Type::ftDictionary);

  EXPECT_EQ(Text2Resalah_Status("3"), T_Resalah_Status::rsRead);
  // The reader takes both the bare digit and the full code with its suffix, while the writer gives
  // the full form, as in "4_DEL". An unlisted digit reads as unread.
  EXPECT_EQ(Text2Resalah_Status("5_REMOVE"), T_Resalah_Status::rsRemove);
  EXPECT_EQ(Text2Resalah_Status("9"), T_Resalah_Status::rsUnread);
  EXPECT_EQ(Resalah_Status2Text(T_Resalah_Status::rsDelete), "4_DEL");
  EXPECT_EQ(Text2Resalah_Type("1"), T_Resalah_Type::rtExternal);
  EXPECT_EQ(Text2Resalah_Type("EXT"), T_Resalah_Type::rtExternal);
  EXPECT_EQ(Text2Resalah_Type("?"), T_Resalah_Type::rtInternal);
  EXPECT_EQ(Resalah_Type2Text(T_Resalah_Type::rtInternal), "INT");

  EXPECT_EQ(Stream_Type2Ext(t_stream_Type::stText), "ANY");
  EXPECT_EQ(Stream_Type2Ext(t_stream_Type::stExcel), "XLS");
  EXPECT_EQ(Ext2Stream_Type("jpg"), t_stream_Type::stjpg);
  // Ext2Stream_Type and Is_Image_File follow different lists: "JPEG" is stAny to the first, yet a
  // .jpeg file is an image to the second.
  EXPECT_EQ(Ext2Stream_Type("JPEG"), t_stream_Type::stAny);
  EXPECT_TRUE(Is_Image_Stream_Type(t_stream_Type::stPng));
  EXPECT_FALSE(Is_Image_Stream_Type(t_stream_Type::stWord));
  EXPECT_TRUE(Is_Image_File("photos/face.jpeg"));
  // A text without a dot is taken as the extension itself.
  EXPECT_TRUE(Is_Image_File("BMP"));
  // The extension must come from the end of the path; the ".png" in the folder name doesn't count.
  EXPECT_FALSE(Is_Image_File("dir.png/report.pdf"));

  // Only the general foSave is resolved by the flag, '0' to add and '1' to modify. Other
  // operations come back unchanged.
  EXPECT_EQ(Resolve_Save_Operation(T_Form_Operation::foSave, '0'), T_Form_Operation::foSaveAdd);
  EXPECT_EQ(Resolve_Save_Operation(T_Form_Operation::foSave, '1'), T_Form_Operation::foSaveModify);
  EXPECT_EQ(Resolve_Save_Operation(T_Form_Operation::foDelete, '0'), T_Form_Operation::foDelete);
}

TEST(StoredCodes, ColoursFontsAlignmentAndLanguage) {
  // Red sits in the lowest byte, so the order is blue, green, red: 0x0000FF is red, not blue.
  EXPECT_EQ(Text2Color("RED"), 0x0000FFu);
  EXPECT_EQ(Text2Color("red"), CL_NONE);
  EXPECT_EQ(Text2Color("CREAM"), 0xF0FBFFu);
  EXPECT_EQ(Color_Or_Default(CL_NONE, 0x123456), 0x123456u);
  EXPECT_EQ(Color_Or_Default(0x0000FF, 0x123456), 0x0000FFu);
  // White and black both count as not set, so a colour of 0 can't be used to ask for black where
  // this check decides.
  EXPECT_EQ(Color_Is_Set(0xFFFFFF), '0');
  EXPECT_EQ(Color_Is_Set(0), '0');
  EXPECT_EQ(Color_Is_Set(0x808080), '1');
  // Each letter adds one style, in any case and order; the blanks and the unknown "x" are skipped.
  EXPECT_EQ(Text2Font_Styles(" ub x"), (T_Font_Styles{T_Font_Style::fsUnderline, T_Font_Style::fsBold}));
  EXPECT_TRUE(Text2Font_Styles("").empty());
  EXPECT_EQ(Text2Hor_Alignment("L"), T_Hor_Alignment::haLeft);
  EXPECT_EQ(Text2Hor_Alignment("?"), T_Hor_Alignment::haRight);
  EXPECT_EQ(Hor_Alignment2Text(T_Hor_Alignment::haCenter), "C");
  EXPECT_EQ(Text2Ctrl_Search_Type("SINGLE"), T_ctrl_search_type::cstSingle);
  EXPECT_EQ(Text2Ctrl_Search_Type("search"), T_ctrl_search_type::cstNone);
  EXPECT_EQ(Language2Text(T_Language::LANG_02), "2");
  EXPECT_EQ(Text2Language("1"), T_Language::LATIN);
  EXPECT_EQ(Int2Language(9), T_Language::LANG_NONE);
  EXPECT_EQ(Lang_Mode2Text(T_Language_Mode::BILENGUAL), "2");
  // Zero is a valid code here, and a number outside the codes, such as -3, falls back to
  // GREGORIAN.
  EXPECT_EQ(Int2Date_Type(0), T_Date_Type::HEJRY);
  EXPECT_EQ(Int2Date_Type(-3), T_Date_Type::GREGORIAN);
}

TEST(SuiteModules, NamesAndDatabaseGroups) {
  EXPECT_EQ(Module_LName("GL"), "General Ledger");
  EXPECT_EQ(Module_AName("GL"), "الحسابات العامة");
  EXPECT_EQ(Module_LName("PO"), "Point of Sales");
  EXPECT_EQ(Module_LName("PM"), "");
  EXPECT_EQ(Module_LName("gl"), "");  // exact code
  // Module_Sig ignores case, unlike the two name lookups, which need the exact code. Several
  // modules can share a group, as "PY" and "HR" do, and an unknown code comes back as it was
  // given.
  EXPECT_EQ(Module_Sig("gl"), "CC");
  EXPECT_EQ(Module_Sig("PY"), "HR");
  EXPECT_EQ(Module_Sig("RT"), "RS");
  EXPECT_EQ(Module_Sig("HR"), "HR");
  EXPECT_EQ(Module_Sig("zz"), "zz");
}

TEST(TransBalance, ArithmeticKeepsBalancesAndAdjustSignMovesNegatives) {
  T_Trans_Balance b;
  b.Debit = -5;
  b.Credit = 3;
  b.Curr_Debit = 2;
  b.Curr_Credit = -4;
  // A negative amount moves to the other side with its sign turned: Debit -5 and Credit 3 become 0
  // and 3 + 5 = 8. The currency pair is handled separately, so 2 and -4 become 6 and 0.
  b.adjust_sign();
  EXPECT_EQ(b.Debit, 0);
  EXPECT_EQ(b.Credit, 8);
  EXPECT_EQ(b.Curr_Debit, 6);
  EXPECT_EQ(b.Curr_Credit, 0);

  T_Trans_Balance a;
  a.Debit = 10;
  a.Credit = 4;
  T_Trans_Balance c;
  c.Debit = 1;
  c.Credit = 2;
  c.Curr_Debit = 7;
  Add_Trans_Balance(a, c);
  // Balance is debit less credit after the addition: (10 + 1) - (4 + 2) = 5.
  EXPECT_EQ(a.Balance, 11 - 6);
  EXPECT_EQ(a.Curr_Balance, 7);
  Subtract_Trans_Balance(a, c);
  EXPECT_EQ(a.Balance, 6);
  // Each amount is divided by its counterpart, giving 10 / 1 = 10 and 4 / 2 = 2. Balance is then
  // worked out again as 10 - 2 = 8 rather than divided itself.
  Divide_Trans_Balance(a, c);  // division by 0 gives 0 in that amount
  EXPECT_EQ(a.Debit, 10);
  EXPECT_EQ(a.Credit, 2);
  EXPECT_EQ(a.Curr_Debit, 0);
  EXPECT_EQ(a.Balance, 8);

  T_Year_Trans_Balance year;
  // Index 11 is the twelfth entry, so the check shows that clearing gets that far.
  year[11].Debit = 3;
  Clear_Year_Balance(year);
  EXPECT_EQ(year[11].Debit, 0);
}

TEST(Records, ClearDbDataKeepsTheRole) {
  T_DB_Data d;
  d.DB_Path = "/data";
  d.Password = "secret";
  d.DB_Type = T_DB_TYPE::SYS_DB_TYPE;
  // Clearing empties the connection details but leaves DB_Type, so the record can be filled again
  // for the same role.
  Clear_DB_Data(d);
  EXPECT_EQ(d.DB_Path, "");
  EXPECT_EQ(d.Password, "");
  EXPECT_EQ(d.DB_Type, T_DB_TYPE::SYS_DB_TYPE);
}

TEST(KeyAction, KeysWithTheExactShiftSet) {
  using A = T_Key_Action;
  using S = T_Shift_Key;
  const T_Shift_State none, ctrl{S::ssCtrl}, shift{S::ssShift}, alt{S::ssAlt},
      ctrl_shift{S::ssCtrl, S::ssShift};
  struct Row {
    int key;
    T_Shift_State shift;
    A action;
  };
  // The shift set must match as a whole. Ctrl with Page_Up goes to the top, but Ctrl and Shift
  // together give kaOtherKey. Home acts only with Ctrl, while F4 prints with or without it.
  const Row rows[] = {
      {keys::Enter, none, A::kaNEXT},
      {keys::Space, none, A::kaMarkRow},
      {keys::Page_Up, none, A::kaPGUP},
      {keys::Page_Down, none, A::kaPGDN},
      {keys::Up, none, A::kaUP},
      {keys::Down, none, A::kaDOWN},
      {keys::F1, none, A::kaHelp},
      {keys::F2, none, A::kaSave},
      {keys::F3, none, A::kaDelete},
      {keys::F4, none, A::kaPrint},
      {keys::F5, none, A::kaFireSearch},
      {keys::F6, none, A::kaNextRecord},
      {keys::F7, none, A::kaPrevRecord},
      {keys::F8, none, A::kaFireForm},
      {keys::F11, none, A::kaCalculator},
      {keys::F12, none, A::kaCalendar},
      {keys::F9, none, A::kaOtherKey},
      {'A', none, A::kaOtherKey},
      {keys::Home, none, A::kaOtherKey},
      {keys::Page_Up, ctrl, A::kaTOP},
      {keys::Page_Down, ctrl, A::kaBottom},
      {keys::End, ctrl, A::kaEND},
      {keys::Home, ctrl, A::kaHOME},
      {'N', ctrl, A::kaInsertRow},
      {'Y', ctrl, A::kaDeleteRow},
      {keys::F2, ctrl, A::kaClear},
      {keys::F4, ctrl, A::kaPrint},
      {keys::F6, ctrl, A::kaFirstRecord},
      {keys::F7, ctrl, A::kaLastRecord},
      {keys::F3, ctrl, A::kaOtherKey},
      {keys::Enter, shift, A::kaPREV},
      {keys::F2, shift, A::kaOtherKey},
      {keys::Insert, alt, A::kaChangeCaption},
      {keys::Page_Up, ctrl_shift, A::kaOtherKey},
  };
  for (const auto& r : rows) {
    // Key2Key_Action takes the key by reference and may change it, so each row works on a copy and
    // the original stays available for comparison.
    int key = r.key;
    EXPECT_EQ(Key2Key_Action(key, r.shift), r.action) << "key " << r.key;
    EXPECT_EQ(key, r.key) << "only Tab is consumed";
  }
  // Tab gives the same action as Enter but is set to 0 as well, so code that looks at the key
  // afterwards no longer sees a Tab.
  int tab = keys::Tab;
  EXPECT_EQ(Key2Key_Action(tab, none), A::kaNEXT);
  EXPECT_EQ(tab, 0);
}

}  // namespace
}  // namespace zyl
