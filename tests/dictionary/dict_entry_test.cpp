/*
 * Each test builds O_Dict entries in memory, sets a few fields and checks what the entry derives
 * from them: ids, control modes, key fields, filter text, form names, padded codes and captions.
 * The later tests turn to the links between entries: how one definition is merged into another,
 * and what happens to a prefix link when its target is destroyed. The fixture supplies an open
 * session that is also the current one, which matters for results that depend on the user. The
 * process-wide parameters are shared state, so a test may switch them freely only because the
 * fixture puts them back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "database/table_registry.h"
#include "dictionary/dict_entry.h"
#include "foundation/basic_session.h"
#include "foundation/captions.h"
#include "foundation/globals.h"
#include "foundation/sys_params.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// A current session with a user, and the process-wide parameters back to their defaults afterwards.
class DictEntry : public ::testing::Test {
 protected:
  // The old session id is read before it is overwritten, and both switches are read before a test
  // body can change them. TearDown writes back these saved values, so a parameter added to a test
  // needs a saved copy here as well.
  void SetUp() override {
    saved_session_ = Current_Session_Id();
    Current_Session_Id() = "DICT_TEST";
    session_ = Open_Basic_Session("DICT_TEST");
    saved_caption_text_ = Main_Sys_Params().Use_Caption_Text();
    saved_site_field_ = Main_Sys_Params().Add_Site_Field();
  }
  void TearDown() override {
    Main_Sys_Params().Use_Caption_Text(saved_caption_text_);
    Main_Sys_Params().Add_Site_Field(saved_site_field_);
    Close_Basic_Session("DICT_TEST");
    Current_Session_Id() = saved_session_;
  }

  // The key has two columns but Init_Value holds only one value, "01". That value belongs to the
  // leading column, JVR_TYPE, and leaves TRANS_NO open for the code that a test passes in.
  std::unique_ptr<O_Dict> Jvr() {
    auto d = std::make_unique<O_Dict>("JVR");
    d->Fld_Names_Arab("JVR_TYPE;TRANS_NO");
    d->Fld_Names_Latin("JVR_TYPE;TRANS_NO");
    d->Init_Value.AsText("01");
    return d;
  }

  o_basic_session* session_ = nullptr;
  std::string saved_session_;
  T_Logic saved_caption_text_ = '0';
  T_Logic saved_site_field_ = '0';
};

TEST_F(DictEntry, IdIsUpperCasedAndMadeValid) {
  O_Dict d;
  // The dash survives in raw_Id(), which only shows the upper-casing; Id() also turns it into an
  // underscore. Code that compares ids must therefore not mix the two forms.
  d.Id("gl-ac");
  EXPECT_EQ(d.raw_Id(), "GL-AC");
  EXPECT_EQ(d.Id(), "GL_AC");
  EXPECT_EQ(O_Dict("DICT_X").Is_Dict_User_Defined(), '1');
  EXPECT_EQ(O_Dict("DIC").Is_Dict_User_Defined(), '0');
  EXPECT_EQ(user_dict_id("CAR"), "DICT_CAR");
}

TEST_F(DictEntry, ControlModeFallsBackOnPermissionSlot20) {
  struct Case {
    const char* perm;
    T_Control_Mode mode;
  };
  // While no mode has been set on the entry, Ctrl_Mode() is worked out from the permission text. A
  // mode set explicitly, as at the end of the loop, then wins over all three permissions.
  const Case cases[] = {{"AUH", T_Control_Mode::CONTROL_IS_HIDDEN},
                        {"R", T_Control_Mode::CONTROL_IS_DISPLAYED},
                        {"E", T_Control_Mode::CONTROL_IS_UNKNOWN}};
  for (const Case& c : cases) {
    O_Dict d("ACC");
    d.Dict_Perm.PermAsText(c.perm);
    EXPECT_EQ(d.Ctrl_Mode(), c.mode) << c.perm;
    d.Ctrl_Mode(T_Control_Mode::CONTROL_IS_EDITED);
    EXPECT_EQ(d.Ctrl_Mode(), T_Control_Mode::CONTROL_IS_EDITED);
  }
  O_Access_Perm p;
  p.PermAsText("AUH");
  EXPECT_EQ(p.PermAsText(), "AUH");
  // The text still reads back as "AUH" after "XA" is given, so this second text does not replace
  // the first.
  p.PermAsText("XA");
  EXPECT_EQ(p.Get_Perm_Item(1), 'A');
  EXPECT_EQ(p.PermAsText(), "AUH");
}

TEST_F(DictEntry, KeyFieldsAndFilters) {
  auto jvr = Jvr();
  // Master values fill the leading columns and the argument fills the last: "01" goes to JVR_TYPE
  // and "15" to TRANS_NO.
  auto keys = jvr->Key_Flds("15");
  ASSERT_EQ(keys->count(), 2);
  EXPECT_EQ(keys->get_text("JVR_TYPE"), "01");
  EXPECT_EQ(keys->get_text("TRANS_NO"), "15");
  EXPECT_EQ(jvr->Dict_Filter("A", '1'), "(A.JVR_TYPE = \"01\")");
  // The valid filter is the dictionary filter followed by a condition for each key field, so
  // JVR_TYPE appears twice: once inside the parentheses as the master condition and once as part
  // of the full key.
  EXPECT_EQ(jvr->Dict_Valid_Filter("15", "A", '1'),
            "(A.JVR_TYPE = \"01\") AND A.JVR_TYPE = \"01\" AND A.TRANS_NO = \"15\"");

  // The extra condition is joined inside the parentheses, so the filter stays one unit when a
  // caller appends more conditions to it.
  jvr->Extra_Filter("A.POSTED = \"1\"");
  EXPECT_EQ(jvr->Dict_Filter("A", '1'), "(A.JVR_TYPE = \"01\" and A.POSTED = \"1\")");

  // Without master key values there is nothing to filter, and the extra condition is not used.
  jvr->Init_Value.AsText("");
  EXPECT_EQ(jvr->Key_Flds("15")->count(), 1);
  EXPECT_EQ(jvr->Dict_Filter("A", '1'), "");
}

TEST_F(DictEntry, FilterValuesCannotEndTheirLiteral) {
  auto jvr = Jvr();
  // Each quote inside the value is doubled, so 0" OR "1"="1 becomes 0"" OR ""1""=""1 and the whole
  // text remains a single literal compared with JVR_TYPE.
  jvr->Init_Value.AsText("0\" OR \"1\"=\"1");
  EXPECT_EQ(jvr->Dict_Filter("", '1'), "(JVR_TYPE = \"0\"\" OR \"\"1\"\"=\"\"1\")");
}

TEST_F(DictEntry, UserDefinedKeysLeadWithCompany) {
  O_Dict d("DICT_CAR");
  // Only CAR_ID is named as a key column; COMP_ID is put in front because the id marks the entry
  // as user-defined, and its value comes from Comp_Id. Positions in the key list are therefore
  // shifted by one against the named columns.
  d.Comp_Id = "003";
  d.Fld_Names_Arab("CAR_ID");
  auto keys = d.Key_Flds("7");
  ASSERT_EQ(keys->count(), 2);
  EXPECT_EQ(keys->Get(0)->Name(), "COMP_ID");
  EXPECT_EQ(keys->Get(0)->AsText(), "003");
  EXPECT_EQ(keys->get_text("CAR_ID"), "7");
}

TEST_F(DictEntry, PrefixFilterFollowsTheSiteSwitch) {
  O_Dict d("ACC");
  d.Fld_Names_Arab("GL_AC_ID");
  d.Use_System_Prefix = '1';
  d.System_Prefix = "01";
  // The prefix condition appears only when both the site switch and the second argument are '0'.
  // Setting either to '1' drops it, even though Use_System_Prefix stays on.
  Main_Sys_Params().Add_Site_Field('0');
  EXPECT_EQ(d.Dict_Filter("A", '0'), "(A.GL_AC_ID Like \"01%\")");
  EXPECT_EQ(d.Dict_Filter("A", '1'), "");
  Main_Sys_Params().Add_Site_Field('1');
  EXPECT_EQ(d.Dict_Filter("A", '0'), "");
  EXPECT_EQ(Get_dict_System_Prefix(nullptr), "");
}

TEST_F(DictEntry, FormsPerModuleAndTableFallbacks) {
  O_Table_Info table;
  table.Name("ACC_TABLE");
  table.Table_Id("74");
  O_Dict d("ACC");
  EXPECT_EQ(d.Module_Form_Id("GL"), "");
  EXPECT_EQ(d.Module_Search_Form_Id("GL"), "");
  // Binding a table is what allows default form names: the entry's id gets "B_" for its form and
  // "S_" for its search form. The status then changes the first one, to "T_" for a voucher, while
  // an entry with no status gets no default form.
  d.Master_Table_Info(&table);
  EXPECT_EQ(d.master_Table_Info_Name(), "ACC_TABLE");
  EXPECT_EQ(d.Master_Table_Id(), "74");
  EXPECT_EQ(d.Module_Form_Id("GL"), "B_ACC");
  EXPECT_EQ(d.Module_Search_Form_Id("GL"), "S_ACC");
  d.Status = T_Dict_Status::dtVoucher;
  EXPECT_EQ(d.Module_Form_Id("GL"), "T_ACC");
  d.Status = T_Dict_Status::dtNoStatus;
  EXPECT_EQ(d.Module_Form_Id("GL"), "");
  d.Form_id = "B_GL_AC";
  // A line has the shape module,form. AR finds its own form here, ahead of the general Form_id.
  d.Modules_Forms = {"AR,B_AR_AC", "GL"};
  EXPECT_EQ(d.Module_Form_Id("AR"), "B_AR_AC");
  EXPECT_EQ(d.Module_Form_Id("GL"), "B_GL_AC");  // a line without a form keeps Form_id
  // The entry holds the address of a local table, so the link is dropped while both still exist.
  d.Master_Table_Info(nullptr);
}

TEST_F(DictEntry, TransactionColumn) {
  O_Dict d("CC");
  d.Fld_Names_Arab("CC_ID");
  // Three sources are tried in order of strength: a name set explicitly, then "DA_" plus the id
  // for a distribution entry, then the key column itself.
  EXPECT_EQ(d.Trans_Fld_Name(), "CC_ID");
  d.is_distr = '1';
  EXPECT_EQ(d.Trans_Fld_Name(), "DA_CC");
  d.Trans_Fld_Name("CC_NO");
  EXPECT_EQ(d.Trans_Fld_Name(), "CC_NO");
}

TEST_F(DictEntry, AdjustCodeText) {
  O_Dict d("JVR");
  // The length of 8 includes the prefix: "JV15" keeps its two letters and 15 is padded to six
  // digits, giving "JV000015". Outer blanks are trimmed first, and a text without the prefix is
  // left as it is.
  d.Format.Prefix = "JV";
  d.Format.Length(8);
  d.Format.Pad_Zero = '1';
  EXPECT_EQ(d.Adjust_Code_Text("JV15"), "JV000015");
  EXPECT_EQ(d.Adjust_Code_Text(" JV15 "), "JV000015");
  EXPECT_EQ(d.Adjust_Code_Text("15"), "15");

  std::string text = "JV7";
  // The text is rewritten in place although the result is '0', so the result must not be read as
  // "nothing changed". In this test '1' comes back only once Adjust_Text_Event is set.
  EXPECT_EQ(d.DoAdjust_Text(text), '0');
  EXPECT_EQ(text, "JV000007");
  d.Auto_Type = T_Auto_Number_Type::atYearly;
  text.clear();
  EXPECT_EQ(d.DoAdjust_Text(text), '0');
  EXPECT_EQ(text, "");
  d.Auto_Type = T_Auto_Number_Type::atNoAuto;
  d.Adjust_Text_Event = [](std::string& t) { t = "X" + t; };
  text = "1";
  EXPECT_EQ(d.DoAdjust_Text(text), '1');
  EXPECT_EQ(text, "X1");
}

TEST_F(DictEntry, UserPrefixIsPaddedOrCut) {
  O_Dict d("JVR");
  // The user id is stored per session, so the entry must name its session before a user prefix can
  // be found.
  d.session_id = "DICT_TEST";
  EXPECT_EQ(d.get_dict_user_prefix(), "");
  d.user_prefix = T_dict_user_prefix_type::dupUser;
  // The width is exact: "7" is filled with zeros on the left to "0007", while "12345" loses its
  // first digit and keeps the last four, "2345". Users whose ids end in the same four digits thus
  // share a prefix.
  d.user_prefix_width = 4;
  set_session_user_id("DICT_TEST", "7");
  EXPECT_EQ(d.get_dict_user_prefix(), "0007");
  set_session_user_id("DICT_TEST", "12345");
  EXPECT_EQ(d.get_dict_user_prefix(), "2345");
}

TEST_F(DictEntry, CaptionsFromTheCaptionStore) {
  Main_Sys_Params().Use_Caption_Text('1');
  Add_Caption("DICT_TEST_OBJ_CAP", "مركز", "Centre");
  O_Dict d("CC");
  d.Caption.Assign("رقم", "Cost Center Id");
  d.Obj_Name.Assign("مركز التكلفة", "Cost Center");
  // Only the object name is tied to a stored caption, so Set_Dict_Captions() replaces Obj_Name and
  // leaves Caption with its assigned text.
  d.Caption_Obj_Id = "DICT_TEST_OBJ_CAP";
  d.Set_Dict_Captions();
  EXPECT_EQ(d.Caption.LText(), "Cost Center Id");
  EXPECT_EQ(d.Obj_Name.LText(), Get_Caption_Lang2("DICT_TEST_OBJ_CAP", "Cost Center"));
  // The look-up above is given "Cost Center" as its default and would also match if nothing were
  // stored; this check proves that the stored text was used.
  EXPECT_NE(d.Obj_Name.LText(), "Cost Center");
}

TEST_F(DictEntry, ValidationHooks) {
  O_Dict d("ACC");
  O_Value v(T_Data_Type::IS_TEXT);
  // Without a hook every value is accepted. Once a hook is set, its ok argument decides, and it
  // receives the entry as well as the value.
  EXPECT_EQ(d.DoValidate(v), '1');
  d.Validate = [](O_Dict& dict, const O_Value& value, T_Logic& ok) {
    ok = (dict.Id() == "ACC" && value.AsText() == "1") ? '1' : '0';
  };
  EXPECT_EQ(d.DoValidate(v), '0');
  v.AsText("1");
  EXPECT_EQ(d.DoValidate(v), '1');
  std::string filter = "old";
  // With no search hook the result is '0' and the caller's filter text is left untouched, so a
  // caller can go on using what it passed in.
  EXPECT_EQ(d.DoSearch_Filter("A", filter), '0');
  EXPECT_EQ(filter, "old");
}

TEST_F(DictEntry, HasDefaultValue) {
  O_Dict d("CC");
  d.Format.Length(4);
  d.Format.Pad_Zero = '1';
  EXPECT_EQ(d.Has_Default_Value(), '0');
  d.Dict_Default_Value.AsText("0012");
  EXPECT_EQ(d.Has_Default_Value(), '1');
  // A default equal to what the format makes of a blank code counts as no default, so the test for
  // one depends on Format and not just on whether the value holds text.
  d.Dict_Default_Value.AsText(d.Format.Adjust_Format_Text(""));
  EXPECT_EQ(d.Has_Default_Value(), '0');
}

// A module definition, a company definition and a master, as the loading road merges them.
TEST_F(DictEntry, CopiesTakeWhatEachSourceMayGive) {
  O_Table_Info table;
  table.Name("ACC_TABLE");
  const T_Dict_Def def{
      .Id = "ACC",
      .Module_Id = "GL",
      .Obj_Name = {"حساب", "Account"},
      .Format = {.Length = 13, .Pad_Zero = '1', .Separator = "-", .Levels = {1, 2, 3, 4}},
      .Caption = {"رقم الحساب", "Account Id"},
      .Name_AFld_Name = "ANAME",
      .Name_LFld_Name = "LNAME",
      .Fld_Names = "GL_AC_ID",
      .Search_id = "S_GL_AC",
      .Form_id = "B_GL_AC",
      .master_Table_Info_Name = "ACC_TABLE",
      .Dict_Visible = '1',
      .Date_Fld_Name = "",
      .Level_Fld_name = "ID_LEVEL",
  };
  // This one definition is the source of all four copies below, so the differences between them
  // come from the copy method used and from what each target held before.
  auto module_def = New_Dict(def);
  module_def->Master_Table_Info(&table);
  EXPECT_EQ(module_def->Format.Length(), 13);
  EXPECT_EQ(module_def->Format.Max_levels(), 4);

  // A company row already set the Latin caption: the module copy keeps it.
  O_Dict entry("ACC");
  entry.Caption.LText("Company caption");
  // Captions are filled only where the target has none: the Latin text set above stays and the
  // Arabic one is taken. The two flags are separate, and this copy raises only the module one.
  entry.Assign_From_Module_Dict(*module_def);
  EXPECT_EQ(entry.is_module_assigned(), '1');
  EXPECT_EQ(entry.is_assigned(), '0');
  EXPECT_EQ(entry.Caption.LText(), "Company caption");
  EXPECT_EQ(entry.Caption.AText(), "رقم الحساب");
  EXPECT_EQ(entry.AFld_Name(), "GL_AC_ID");
  EXPECT_EQ(entry.Table_Info(), &table);
  EXPECT_EQ(entry.Module_Id, "");  // the module copy leaves the module alone

  O_Dict full;
  // The full copy also carries the id and module, which the module copy leaves out, and raises
  // is_assigned.
  full.Assign(*module_def);
  EXPECT_EQ(full.Id(), "ACC");
  EXPECT_EQ(full.Module_Id, "GL");
  EXPECT_EQ(full.Caption.LText(), "Account Id");
  EXPECT_EQ(full.is_assigned(), '1');
  // Levels are counted from 1, so Get(4) is the last of {1, 2, 3, 4}.
  EXPECT_EQ(full.Format.Levels().Get(4), 4);

  // A master lends its table and columns, not its texts or format.
  O_Dict child("ACC_SUB");
  child.Caption.LText("Sub");
  child.Assign_From_main_Dict(*module_def);
  EXPECT_EQ(child.Caption.LText(), "Sub");
  // The source has four levels; a result of 1 shows that the format was not copied.
  EXPECT_EQ(child.Format.Max_levels(), 1);
  EXPECT_EQ(child.Search_id, "S_GL_AC");
  EXPECT_EQ(child.Level_Fld_name, "ID_LEVEL");
  EXPECT_EQ(child.master_Table_Info_Name(), "ACC_TABLE");

  // A company definition takes its texts and company, not the key columns.
  O_Dict company("ACC");
  company.Fld_Names_Arab("OLD_KEY");
  company.Assign_From_Comp_Dict(*module_def);
  EXPECT_EQ(company.Comp_Id, "NO");
  EXPECT_EQ(company.Obj_Name.LText(), "Account");
  EXPECT_EQ(company.AFld_Name(), "OLD_KEY");

  // These entries refer to the local table, so their links are cleared before it goes out of
  // scope.
  entry.Master_Table_Info(nullptr);
  full.Master_Table_Info(nullptr);
  child.Master_Table_Info(nullptr);
  module_def->Master_Table_Info(nullptr);
}

TEST_F(DictEntry, LanguageListsFollowTheTexts) {
  O_Dict d("CC");
  d.Caption.Assign("رقم", "Id");
  EXPECT_EQ(d.lang_captions().get_language_text(T_Language::LATIN), "Id");
  o_language_text_list list;
  list.set_language_text(T_Language::LATIN, "Centre Id");
  // Only languages present in the list are written, so the Arabic text, which the list lacks,
  // survives.
  d.lang_captions(list);
  EXPECT_EQ(d.Caption.LText(), "Centre Id");
  EXPECT_EQ(d.Caption.AText(), "رقم");
}

TEST_F(DictEntry, OnlyAnAdministratorSetsAnExtraFilterAtRunTime) {
  O_Dict d("ACC");
  d.Extra_Filter("A.ACTIVE = \"1\"");
  // The user type is changed on the open session itself, because the setter takes the session id
  // and decides by that session's user. A refused call returns a negative result and leaves the
  // old filter in place; an accepted one replaces it and does not append.
  session_->user_type = User_Type2Text(T_User_Type::utMODULE_SUPER_USER);
  EXPECT_EQ(d.Set_Extra_Filter_As_User("DICT_TEST", "1=1"), -1088);
  EXPECT_EQ(d.Extra_Filter(), "A.ACTIVE = \"1\"");
  session_->user_type = User_Type2Text(T_User_Type::utADMIN_USER);
  EXPECT_EQ(d.Set_Extra_Filter_As_User("DICT_TEST", "A.KIND = \"X\""), 0);
  EXPECT_EQ(d.Extra_Filter(), "A.KIND = \"X\"");
}

TEST_F(DictEntry, EntriesListThemselvesAndUnbindAsPrefix) {
  // The entry list is process-wide, so counts are compared with this starting value and not with
  // zero.
  const int before = All_Dicts_Count();
  auto site = std::make_unique<O_Dict>("SITE");
  O_Dict* site_raw = site.get();
  auto jv_owner = std::make_unique<O_Dict>("JVR");
  O_Dict& jv = *jv_owner;
  // One call sets two links, the entry pointer and Format.Prefix_Format, which points into the
  // other entry. Destroying the prefix entry must clear both, or formatting would read freed
  // memory.
  jv.Prefix_Dict(site_raw);
  EXPECT_EQ(jv.Format.Prefix_Format, &site_raw->Format);
  EXPECT_EQ(All_Dicts_Count(), before + 2);
  EXPECT_TRUE(Dict_Is_Alive(site_raw));
  site.reset();
  // site_raw dangles from here on: it may be looked up as an address but not dereferenced.
  EXPECT_FALSE(Dict_Is_Alive(site_raw));
  EXPECT_EQ(jv.Prefix_Dict(), nullptr);
  EXPECT_EQ(jv.Format.Prefix_Format, nullptr);
  jv_owner.reset();
  EXPECT_EQ(All_Dicts_Count(), before);
}

}  // namespace
}  // namespace zyl
