#include "database/system_tables.h"

#include <atomic>
#include <cstdint>
#include <mutex>

#include "database/table_registry.h"
#include "foundation/numbers.h"
#include "foundation/text.h"

namespace zyl {

namespace {

using enum T_DB_TYPE;

// ---------------------------------------------------------------------------------------------
// The list, in the module's order. S_LOC_TBL is a configuration table here; the module moves it to
// the locations role when it is created.
const std::vector<T_System_Table> kSystemTables = {
    {"S_USER_ACCESS_TBL", "5P", SYS_DB_TYPE, '0'},
    {"S_USER_TBL", "01", SYS_DB_TYPE, '0'},
    {"S_MENU_TBL", "2M", SYS_DB_TYPE, '0'},
    {"S_DICT_TBL", "2D", SYS_DB_TYPE, '0'},
    {"S_AUTO_NUM_TBL", "1A", SYS_DB_TYPE, '0'},
    {"S_MODULE_USER_TBL", "02", SYS_DB_TYPE, '0'},
    {"S_USER_PERM_TBL", "03", SYS_DB_TYPE, '0'},
    {"S_GRP_TBL", "01", SYS_DB_TYPE, '0'},
    {"S_USER_GRP_TBL", "05", SYS_DB_TYPE, '0'},
    {"S_GRP_PERM_TBL", "03", SYS_DB_TYPE, '0'},
    {"S_GRP_MODULE_TBL", "02", SYS_DB_TYPE, '0'},
    {"S_SECURITY_TBL", "01", SYS_DB_TYPE, '0'},
    {"S_SAVED_REPORTS", "1R", SYS_DB_TYPE, '0'},
    {"S_MASTER_COMP_TBL", "1C", SYS_DB_TYPE, '0'},
    {"S_MODULE_COMP_TBL", "2C", SYS_DB_TYPE, '0'},
    {"S_DICT_PERM_TBL", "0D", SYS_DB_TYPE, '0'},
    {"S_CONFIG_TBL", "00", CONFIG_DB_TYPE, '1'},
    {"S_EXTRA_DATA_CONFIG_TBL", "50", SYS_DB_TYPE, '0'},
    {"S_CONCURENCY_TBL", "0C", SYS_DB_TYPE, '0'},
    {"S_EXTRA_DATA_TBL", "57", SYS_DB_TYPE, '0'},
    {"S_EXTRA_TRANS_DATA_TBL", "55", SYS_DB_TYPE, '0'},
    {"S_LOC_TBL", "0S", CONFIG_DB_TYPE, '1'},
    {"S_REP_CONFIG_HEADER_TBL", "44", SYS_DB_TYPE, '0'},
    {"S_REP_CONFIG_DETAIL_TBL", "45", SYS_DB_TYPE, '0'},
    {"S_PARAM_TBL", "2P", SYS_DB_TYPE, '0'},
    {"S_MENU_GROUP_TBL", "2G", SYS_DB_TYPE, '0'},
    {"S_FORM_ATTR_TBL", "2F", SYS_DB_TYPE, '0'},
    {"S_CTRL_ATTR_TBL", "2FC", SYS_DB_TYPE, '0'},
    {"S_EXTRA_TRANS_DATA_CONFIG_TBL", "55", SYS_DB_TYPE, '0'},
    {"S_EXTRA_TRANS_DATA_DEFAULT_TBL", "552", SYS_DB_TYPE, '0'},
    {"S_TRANS_LOG_TBL", "2T", SYS_DB_TYPE, '0'},
    {"S_MODULE_COMP_USER_TBL", "2CU", SYS_DB_TYPE, '0'},
    {"S_DICT_MODULE_TBL", "2D1", SYS_DB_TYPE, '0'},
    {"S_DICT_TYPE_TBL", "2D2", SYS_DB_TYPE, '0'},
    {"S_DICT_VAL_TBL", "2D3", SYS_DB_TYPE, '0'},
    {"S_DICT_IMAGE_TBL", "2I", SYS_DB_TYPE, '0'},
    {"S_CLOSE_LEVEL_TBL", "31", SYS_DB_TYPE, '0'},
    {"S_CLOSE_USER_DICT_TBL", "311", SYS_DB_TYPE, '0'},
    {"S_CLOSE_TRANS_TBL", "312", SYS_DB_TYPE, '0'},
    {"S_CLOSE_TRANS_DETAIL_TBL", "3121", SYS_DB_TYPE, '0'},
    {"S_VALUES_TBL", "2V", SYS_DB_TYPE, '0'},
    {"S_FORM_VALUES_TBL", "2FV", SYS_DB_TYPE, '0'},
    {"S_GENERAL_TBL_NOT_USED", "3G", SYS_DB_TYPE, '0'},
    {"S_MODULE_VOUCHER_TBL", "MV", SYS_DB_TYPE, '0'},
    {"S_DICT_TABLE_FIELDS_TBL", "TF", SYS_DB_TYPE, '0'},
    {"S_SYS_DICT_TBL", "SDT", SYS_DB_TYPE, '0'},
    {"S_SYS_MESSAGE_TBL", "SMS", SYS_DB_TYPE, '0'},
    {"S_SYS_MENU_TBL", "SMN", SYS_DB_TYPE, '0'},
    {"S_SYS_TRANS_FLD_TBL", "STF", SYS_DB_TYPE, '0'},
    {"S_SYS_MAP_FLD_TBL", "SMF", SYS_DB_TYPE, '0'},
    {"S_SYS_TABLE_TBL", "STB", SYS_DB_TYPE, '0'},
    {"S_SYS_CONCURENCY_TBL", "SCN", SYS_DB_TYPE, '0'},
    {"S_BACKGROUND_PROCESS_TBL", "BGP", SYS_DB_TYPE, '0'},
    {"S_DIST_ACTION_TBL", "DA", SYS_DB_TYPE, '0'},
    {"S_DICT_LOCATION_TBL", "DL", SYS_DB_TYPE, '0'},
    {"S_FORM_CTRL_SECURITY_TBL", "0FCS", SYS_DB_TYPE, '0'},
    {"S_USER_SITE_TBL", "US", SYS_DB_TYPE, '0'},
    {"S_CAPTION_TEXT_TBL", "TXT", SYS_DB_TYPE, '0'},
    {"S_FORM_TRANS_LOG_TBL", "2TT", SYS_DB_TYPE, '0'},
    {"S_SYS_RELATED_MODULES_TBL", "SRM", SYS_DB_TYPE, '0'},
    {"S_REP_USER_COL_TBL", "RUC", SYS_DB_TYPE, '0'},
    {"S_DICT_TRANS_TBL", "2DT", SYS_DB_TYPE, '0'},
    {"S_FORM_ALARM_TBL", "ALM", SYS_DB_TYPE, '0'},
    {"S_SUITE_TBL", "2SU", SYS_DB_TYPE, '0'},
    {"S_DICT_SEND_LIST_TBL", "DSL", SYS_DB_TYPE, '0'},
    {"S_LOC_USER_TBL", "0SU", CONFIG_DB_TYPE, '1'},
    {"S_NOTIFY_TBL", "NTF", SYS_DB_TYPE, '0'},
    {"S_DUREVE_TBL", "BRD", SYS_DB_TYPE, '0'},
    {"S_DICT_VAL_DETAIL_TBL", "2D3D", SYS_DB_TYPE, '0'},
    {"S_GEN_DATA_TBL", "GD", SYS_DB_TYPE, '0'},
    {"S_AUTO_NUM_TBL_NOT_USED", "1A", SYS_DB_TYPE, '0'},
    {"S_EXTRA_TRANS_DATA_DEFAULT_TBL_NOT_USED", "552", SYS_DB_TYPE, '0'},
    {"S_CLOSE_TRANS_TBL_NOT_USED", "312", SYS_DB_TYPE, '0'},
    {"S_CLOSE_TRANS_DETAIL_TBL_NOT_USED", "3121", SYS_DB_TYPE, '0'},
    {"S_DATA_COLLECT_TBL", "00DC", SYS_DB_TYPE, '0'},
    {"S_OBJ_DEF_TBL", "2DO", SYS_DB_TYPE, '0'},
    {"S_OBJ_DEF_DETAIL_TBL", "2DO1", SYS_DB_TYPE, '0'},
    {"S_CLOSE_GRP_DICT_TBL", "312", SYS_DB_TYPE, '0'},
    {"S_SERVER_FUNC_LOG_TBL", "WSFL", SYS_DB_TYPE, '0'},
    {"S_SERVER_ADDRESS_PORT_TBL", "WSAP", SYS_DB_TYPE, '0'},
    {"S_SERVER_DEVICE_REG_TBL", "WSDR", SYS_DB_TYPE, '0'},
    {"S_SYNC_ITEM_TBL", "SYI", SYS_DB_TYPE, '0'},
    {"S_SYNC_OBJ_TBL", "SYO", SYS_DB_TYPE, '0'},
    {"S_SYNC_PROCESS_TBL", "SYP", SYS_DB_TYPE, '0'},
};

// ---------------------------------------------------------------------------------------------
// Schema declarations

const T_Strings kStandardColumns = {
    "MODULE_ID;C;20", "COMP_ID;C;20",  "LAST_DATE;D;10", "USER_ID;C;50",  "LAST_USER;C;50", "SENT;L;1",
    "ADD_TIME;C;15",  "ADD_DATE;D;10", "SITE_ID;C;20",   "S_ACC_ID;C;20", "S_SERIAL;C;50",
};

// The display defaults a user, a module row or a company keeps.
const T_Strings kDisplayDefaultColumns = {
    "CAP_ATTR;C;150",   "TITLE_ATTR;C;150", "EDIT_FONT;C;100", "EDIT_COLOR;N;20", "DS_COLOR;N;20",
    "EDIT_3D;L;1",      "EDIT_SHADE;L;1",   "R_USER;L;1",      "R_CAPFNT;C;100",  "R_T_HDRFNT;C;100",
    "R_G_HDRFNT;C;100", "R_COLFNT;C;100",   "R_FOOTFNT;C;100", "G_USER;L;1",      "G_HDRFNT;C;100",
    "G_FOOTFNT;C;100",  "G_CCLR;N;20",      "G_SCCLR;N;20",    "G_ICLR;N;20",     "G_HCLR;N;20",
    "G_MHCLR;N;20",     "G_MCLR;N;20",
};

// The fiscal calendar of a company, or of a module in a company.
const T_Strings kPeriodColumns = {
    "YEAR_START;D;10", "START_OPEN;N;20", "FIRST_OPEN;N;20", "LAST_OPEN;N;20",
    "PER_LEN;N;20",    "SHIFTS;N;20",     "DATE_TYPE;N;20",
};

// The database of a company's data, or of a module's data in a company.
const T_Strings kDataDbColumns = {
    "DATA_SRVR;C;200", "DATA_DRVR;C;200", "DATA_DB;C;250", "DATA_USER;C;100", "DATA_PASS;C;250",
};

// A dictionary definition row (the company table and the system table share it).
T_Strings Dict_Definition_Columns() {
  T_Strings columns = {
      "DICT_ID;C;50",         "OBJ_ANAME;C;200",
      "OBJ_LNAME;C;200",      "ACAPTION;C;200",
      "LCAPTION;C;200",       "CTRL_TYPE;C;5",
      "CTRL_MODE;C;5",        "DATA_TYPE;C;5",
      "VISIBLE;L;1",          "HAS_FATHER;L;1",
      "MASTER_TBL;C;100",     "MAIN_DICT;C;50",
      "TRANS_TBLS;C;50",      "AFLD_NAME;C;250",
      "LFLD_NAME;C;250",      "NAME_AFLD_NAME;C;100",
      "NAME_LFLD_NAME;C;100", "SEARCH_ID;C;100",
      "FORM_ID;C;100",        "INIT_VALID;C;250",
      "STATUS;C;5",           "AUTO_NUM;L;1",
      "AUTO_TYPE;C;5",        "START_NUM;C;50",
      "AUTO_PRE;C;50",        "AUTO_POST;C;50",
      "PAD_ZERO;L;1",         "SEPARATOR;C;5",
      "WIDTH;N;20",           "DECIMALS;N;20",
      "EDIT_MASK;C;100",      "MAX_WIDTH;N;20",
      "DB_TYPE;N;20",         "S_PARAM;M",
      "SHOW_MASK;C;50",       "DATE_FLD_NAME;C;100",
      "LEVEL_FLD_NAME;C;100", "DETAILED_FLD_NAME;C;100",
      "EMAIL_FLD_NAME;C;100", "MOBILE_FLD_NAME;C;100",
      "CLASS_ID;C;100",       "MASTER_TABLE_INFO_NAME;C;100",
      "IS_DISTRIBUTE;L;1",
  };
  for (int level = 1; level <= 9; ++level) columns.push_back("DICT_LEVEL" + std::to_string(level) + ";C;50");
  for (int level = 1; level <= 9; ++level) columns.push_back("LEVEL" + std::to_string(level) + ";N;20");
  return columns;
}

T_Strings Join(std::initializer_list<T_Strings> parts) {
  T_Strings all;
  for (const T_Strings& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Every system table that the framework's foundation, database and dictionary layers read or write,
// with the columns they use. Names sharing a physical table share its columns.
void Declare_System_Tables() {
  Register_Table_Schema("S_SYS_TABLE_TBL",
                        {"TABLE_INFO_NAME;C;100", "DICT_ID;C;50", "DB_TYPE;C;5", "TABLE_ID;C;20",
                         "IS_VISIBLE;L;1", "IS_CONSOLID;L;1", "ANAME;C;200", "LNAME;C;200", "DATA_DB;C;250",
                         "DATA_DRVR;C;200", "DATA_SRVR;C;200", "DATA_USER;C;100", "DATA_PASS;C;250"},
                        {{"TABLE_INFO_NAME"}});
  Register_Table_Schema("S_PARAM_TBL",
                        {"COMP_NO;C;20", "USER_NO;C;100", "PARAM_ID;C;100", "PARAM_VAL;C;250", "S_PARAM;M"},
                        {{"COMP_NO", "USER_NO", "PARAM_ID"}});
  Register_Table_Schema("S_SYS_MESSAGE_TBL", {"MESSAGE_ID;N;20", "OFFSET;N;20", "MODULE_MESSAGE_ID;N;20",
                                              "ATEXT;C;250", "LTEXT;C;250"});
  Register_Table_Schema("S_CTRL_ATTR_TBL",
                        {"FORM_NAME;C;200", "CTRL_NAME;C;100", "CHANGED;L;1", "CTRL_PROP;M", "S_PARAM;M",
                         "CTRL_ACAPTION;C;200", "CTRL_LCAPTION;C;200", "CTRL_MODE;C;5", "DEFAULT_VALUE;C;250",
                         "FORCE_DEFAULT;L;1", "SAVE2DICT_TRANS;L;1", "PRN_ORDER;N;10", "CTRL_WIDTH;N;10"});
  // Print and change-log settings of a form per user, for all users ("NO") or per computer.
  Register_Table_Schema("S_FORM_ATTR_TBL", {"FORM_NAME;C;200", "S_PARAM;M", "REC_OWNER;C;1", "PRN_ADD;C;1",
                                            "PRN_MOD;C;1", "CONFIRM_PRINT;C;1", "DEFAULT_PRINTER;C;200"});
  // Caption texts edited by the user: one row per caption id, its texts per language as columns and
  // as "n=text" lines, an optional category choosing which rows a location loads.
  Register_Table_Schema("S_CAPTION_TEXT_TBL",
                        {"TEXT_ID;C;100", "CATEGORY_ID;C;50", "TEXT_L00;C;250", "TEXT_L01;C;250", "TEXT_L02;C;250",
                         "TEXT_L03;C;250", "TEXT_L04;C;250", "TEXTS;M"},
                        {{"TEXT_ID"}});

  // Users, groups and security objects share one table, told apart by OBJ_TYPE.
  const T_Strings principal =
      Join({{"OBJ_TYPE;C;5", "OWNER;C;50", "ANAME;C;200", "LNAME;C;200", "USER_TYPE;C;5", "LANG;L;1",
             "OWNER_DEF;L;1", "SITE_IS_PREFIX;L;1", "HELD;L;1", "GROUPS;L;1", "USER_WORD;C;250", "S_PARAM;M"},
            kDisplayDefaultColumns});
  for (const char* name : {"S_USER_TBL", "S_GRP_TBL", "S_SECURITY_TBL"})
    Register_Table_Schema(name, principal, {{"OBJ_TYPE", "USER_ID"}});
  const T_Strings module_principal =
      Join({{"OBJ_TYPE;C;5", "OWNER;C;50", "USER_TYPE;C;5", "CLOSE_DATE;D;10", "LANG;L;1", "OWNER_DEF;L;1"},
            kDisplayDefaultColumns});
  for (const char* name : {"S_MODULE_USER_TBL", "S_GRP_MODULE_TBL"})
    Register_Table_Schema(name, module_principal, {{"MODULE_ID", "COMP_ID", "OBJ_TYPE", "USER_ID"}});
  Register_Table_Schema("S_USER_GRP_TBL", {"GROUP_ID;C;50"}, {{"USER_ID", "GROUP_ID", "COMP_ID"}});
  for (const char* name : {"S_USER_PERM_TBL", "S_GRP_PERM_TBL"})
    Register_Table_Schema(
        name, {"OBJ_TYPE;C;5", "MENU_ID;C;100", "ACCESSTYPE;C;50", "PERMISSION;C;50", "MAIN_ID;C;100"},
        {{"OBJ_TYPE", "USER_ID", "COMP_ID", "MODULE_ID", "MENU_ID"}});
  Register_Table_Schema("S_MODULE_COMP_USER_TBL",
                        Join({{"LANGUAGE;N;20", "CLOSE_DATE;D;10"}, kDisplayDefaultColumns}),
                        {{"MODULE_ID", "COMP_ID", "USER_ID"}});

  // Companies, and each module's settings in a company.
  Register_Table_Schema("S_MASTER_COMP_TBL",
                        Join({{"CNSLD_COMP;C;20", "LANG_MODE;N;20", "LANGUAGE;N;20", "ANAME;C;200",
                               "LNAME;C;200", "COMP_AADDR;C;250", "COMP_LADDR;C;250", "COMP_PHONE;C;100",
                               "CURR_ANAME;C;100", "CURR_LNAME;C;100", "TON_SSAP;L;1", "READ_ONLY;L;1"},
                              kDisplayDefaultColumns,
                              kPeriodColumns,
                              kDataDbColumns}),
                        {{"COMP_ID"}});
  Register_Table_Schema(
      "S_MODULE_COMP_TBL",
      Join({{"LANGUAGE;N;20", "CNSLD_COMP;C;20", "TON_SSAP;L;1", "SYS_PREFIX;C;20", "CLOSE_DATE;D;10"},
            kDisplayDefaultColumns,
            kPeriodColumns,
            kDataDbColumns}),
      {{"MODULE_ID", "COMP_ID"}});
  Register_Table_Schema("S_CONFIG_TBL",
                        {"MODULE_SIG;C;10", "MODU_ANAME;C;200", "MODU_LNAME;C;200", "EXE_NAME;C;200",
                         "INSTALLED;L;1", "CUST_ANAME;C;200", "CUST_LNAME;C;200", "VALID_VERSION;C;30"},
                        {{"MODULE_ID"}});
  // Rows that tie a code of one dictionary to codes of another: the dictionary relations (OWNER
  // "DICT_REL", ID_LEVEL "X" for a mandatory one) and the members of approval and object groups.
  Register_Table_Schema("S_OBJ_DEF_DETAIL_TBL",
                        {"BASE_DICT_ID;C;50", "BASE_DICT_VAL;C;100", "DETAIL_DICT_ID;C;50", "DETAIL_DICT_VAL;C;100",
                         "OWNER;C;50", "ID_LEVEL;C;5"});
  // The codes of the users' dictionary types (and of the system's own lists: report definitions,
  // mobile numbers), per company; ID_LEVEL is the code's level in its type's format; FORM_NAME the
  // form a user list report lists.
  Register_Table_Schema("S_DICT_VAL_TBL",
                        {"DICT_TYPE_ID;C;50", "DICT_VAL_ID;C;50", "ANAME;C;200", "LNAME;C;200", "HELD;L;1",
                         "DETAILED;L;1", "ID_LEVEL;N;20", "FORM_NAME;C;100"},
                        {{"COMP_ID", "DICT_TYPE_ID", "DICT_VAL_ID"}});
  Register_Table_Schema("S_DICT_MODULE_TBL", {"DICT_ID;C;50", "DICT_MODULE_ID;C;20", "DD_ON;L;1"},
                        {{"COMP_ID", "DICT_ID", "DICT_MODULE_ID"}});

  // Dictionaries.
  Register_Table_Schema("S_DICT_TBL", Dict_Definition_Columns(), {{"COMP_ID", "DICT_ID"}});
  Register_Table_Schema("S_SYS_DICT_TBL", Dict_Definition_Columns(), {{"DICT_ID"}});
  Register_Table_Schema("S_EXTRA_DATA_CONFIG_TBL",
                        {"DICT_ID;C;50", "RELATED_DICT;C;50", "SHOW_TYPE;C;10", "AUTO_SERIAL;L;1",
                         "OBJ_ADD;L;1", "OBJ_SEGMENT;L;1", "COUNTER;N;20", "CONT_SIZE;N;10"},
                        {{"MODULE_ID", "COMP_ID", "DICT_ID", "RELATED_DICT"}});
  // Menu rows of a company: items added or changed per company (a JV type adds its own item).
  Register_Table_Schema("S_MENU_TBL",
                        {"MAIN_MENU;C;20", "MENU_ID;C;100", "FATHER_ID;C;100", "MENU_ORDER;N;20",
                         "ACAPTION;C;200", "LCAPTION;C;200", "FORM_ID;C;100", "FORM_PARAM;C;250",
                         "EXE_NAME;C;200", "DICT_ID;C;50", "GROUP_ID;C;50", "IN_BAR;L;1", "HAS_ICON;L;1",
                         "ACCESSTYPE;C;20", "ACTIVATE;L;1", "VISIBLE;L;1", "HELP_ID;N;20", "CAPTION_ID;C;100"},
                        {{"COMP_ID", "MENU_ID"}});
  // The menu groups of the main window's group panel: a user's own ("NO": every user's).
  Register_Table_Schema("S_MENU_GROUP_TBL", {"USER_NO;C;50", "GROUP_ID;C;50", "MENU_ID;C;100", "ANAME;C;200",
                                             "LNAME;C;200"});
  // Columns users add to a screen: REP_TABLE_NAME "SEARCH_GRID" for a form's search grid, other
  // values for the reports. FLD_NAMES holds "[alias.]arabic_field[;[alias.]latin_field]".
  Register_Table_Schema("S_REP_USER_COL_TBL",
                        {"FORM_NAME;C;200", "REP_TABLE_NAME;C;100", "COL_ORDER;N;10", "FLD_NAMES;C;250",
                         "CAPTION_ID;C;100", "ACAPTION;C;200", "LCAPTION;C;200", "COL_WIDTH;N;10", "COL_DEC;N;10",
                         "COL_DATA_TYPE;C;5", "EXP_RESULT;C;50", "COLUMNS_KEY;C;250", "TABLE_NAME;C;100",
                         "QUERY_FILE_NAME;C;250", "REP_USER_TYPE;C;20"});
  // REC_OWNER "C": a set the company saved (the saved-key chooser lists only those); REC_ORDER
  // ("0000") the control's place in its form's tab order, the order a set is loaded back in.
  // A grid's saved rows carry one row per cell: GRID_NAME, ROW_NO ("0001"), CTRL_NAME and the cell's
  // value in each language. A report criteria form's picked dictionary fields are rows of it too: the
  // field (CTRL_NAME, CTRL_AVAL) and its order (CTRL_LVAL) under the key of dictionary and grid alias.
  Register_Table_Schema("S_FORM_VALUES_TBL", {"COMP_NO;C;20", "FORM_NAME;C;200", "KEY_VAL;C;20", "REC_OWNER;C;1",
                                              "GRID_NAME;C;100", "ROW_NO;C;20", "CTRL_NAME;C;100",
                                              "CTRL_AVAL;C;250", "CTRL_LVAL;C;250", "REC_ORDER;C;4"});
  Register_Table_Schema("S_VALUES_TBL",
                        {"COMP_NO;C;20", "DICT_ID;C;50", "DICT_VAL;C;100", "FLD_NAME;C;100", "FLD_VAL;C;250"},
                        {{"COMP_NO", "DICT_ID", "DICT_VAL", "FLD_NAME"}});
  Register_Table_Schema("S_MODULE_VOUCHER_TBL",
                        {"SRC_MODULE_ID;C;20", "DICT_ID;C;50", "VOUCHER_TYPE;C;50", "ANAME;C;200",
                         "LNAME;C;200", "OTHERS;C;50", "POSTED;L;1"},
                        {{"COMP_ID", "SRC_MODULE_ID", "DICT_ID", "VOUCHER_TYPE"}});
  Register_Table_Schema("S_DICT_TABLE_FIELDS_TBL",
                        {"FORM_NAME;C;200", "DICT_ID;C;50", "CTRL_NAME;C;100", "GRID_ALIAS;C;100",
                         "AFLD_NAME;C;100", "LFLD_NAME;C;100", "ANAME;C;200", "LNAME;C;200", "WIDTH;N;20",
                         "DATA_TYPE;C;5", "CTRL_MODE;C;5", "MASTER_DICT_ID;C;50", "TABLE_NAME;C;100",
                         "SRC_MODULE_ID;C;20", "S_APPROVED;C;50"});
  // A code's uses by documents; the company is part of the key because every company's rows share
  // this one table.
  Register_Table_Schema("S_DICT_TRANS_TBL",
                        {"DICT_ID;C;50", "DICT_VAL;C;100", "TRANS_DICT_ID;C;50", "TRANS_DICT_VAL;C;100",
                         "TRANS_COUNTER;C;10", "TRANS_DICT_DATE;D;10", "TRANS_DICT_ANAME;C;200",
                         "TRANS_DICT_LNAME;C;200", "TRANS_ANAME;C;250", "TRANS_LNAME;C;250"},
                        {{"COMP_ID", "DICT_ID", "DICT_VAL", "TRANS_DICT_ID", "TRANS_DICT_VAL"}});
  // Every save and delete of a document first removes the document's rows (by company and document,
  // not by code): the unique key, led by the code, served that only by walking all the company's rows.
  Register_Table_Index("S_DICT_TRANS_TBL", {"COMP_ID", "TRANS_DICT_ID", "TRANS_DICT_VAL"});
  // Record-in-use locks: one row per locked code and program instance holding it.
  Register_Table_Schema("S_CONCURENCY_TBL",
                        {"DICT_ID;C;50", "FORM_ID;C;200", "DICT_VALUE;C;100", "INSTANCEID;C;100"},
                        {{"COMP_ID", "DICT_ID", "DICT_VALUE", "INSTANCEID"}});
  // One row per company and numbered table: a numbered save updates its row before it reads the
  // highest stored number, so the row's lock queues the savers of one table on a server database
  // and each reads the number its predecessor committed (DRAWS counts the draws made). SQLite queues
  // them by the file's write lock and writes no row here.
  Register_Table_Schema("S_AUTO_NUM_TBL", {"NUM_TABLE;C;100", "DRAWS;N;20"}, {{"COMP_ID", "NUM_TABLE"}});
  Register_Table_Schema("S_CLOSE_USER_DICT_TBL", {"DICT_ID;C;50", "CLOSE_LEVEL;N;20", "APPROVE_TYPE;C;20"});
  Register_Table_Schema("S_CLOSE_GRP_DICT_TBL", {"DICT_ID;C;50", "CLOSE_LEVEL;N;20"});

  // Security per code, per dictionary, per site and per form control.
  Register_Table_Schema("S_USER_ACCESS_TBL", {"DICT_ID;C;50", "ID_CODE;C;100", "ACCESS_TYPE;N;20"},
                        {{"COMP_ID", "USER_ID", "DICT_ID", "ID_CODE"}});
  Register_Table_Schema("S_DICT_PERM_TBL", {"DICT_ID;C;50", "ACCESSPERM;C;20"},
                        {{"COMP_ID", "USER_ID", "DICT_ID"}});
  Register_Table_Schema("S_USER_SITE_TBL", {"OBJ_TYPE;C;5", "VIEW_TYPE;N;20"},
                        {{"USER_ID", "COMP_ID", "OBJ_TYPE", "SITE_ID"}});
  Register_Table_Schema("S_FORM_CTRL_SECURITY_TBL",
                        {"COMP_NO;C;20", "FORM_NAME;C;200", "USER_NO;C;50", "OBJ_TYPE;C;5", "CTRL_NAME;C;100",
                         "ACTION_ID;C;20", "ACTION_CHOICE;C;5", "MENU_ID;C;20"},
                        {{"COMP_NO", "FORM_NAME", "USER_NO", "OBJ_TYPE", "CTRL_NAME", "ACTION_ID"}});

  // Audit log, locations and internal mail.
  Register_Table_Schema(
      "S_TRANS_LOG_TBL",
      {"OP_CATEGORY;C;5", "OP_TYPE;C;5", "OP_ANAME;C;100", "OP_LNAME;C;100", "FORM_ANAME;C;250",
       "FORM_LNAME;C;250", "DICT_ID;C;50", "DICT_VAL;C;100", "DICT_VAL_TYPE;C;100", "MACHINE_NAME;C;100",
       "OS_USER;C;100", "ANAME;C;250", "LNAME;C;250"});
  // The values a form operation changed, under the audit row's serial (TRANS_SERIAL: S_SERIAL is
  // each row's own and unique).
  Register_Table_Schema("S_FORM_TRANS_LOG_TBL",
                        {"TRANS_SERIAL;C;30", "FORM_NAME;C;200", "DICT_ID;C;50", "KEY_VAL;C;100", "COUNTER;C;10",
                         "OP_TYPE;C;5", "CTRL_NAME;C;100", "CTRL_AVAL;C;250", "CTRL_LVAL;C;250",
                         "CTRL_AVAL_OLD;C;250", "CTRL_LVAL_OLD;C;250"});
  Register_Table_Schema("S_LOC_TBL", {"PATH_PASS;C;100", "PATH_CODE;C;50", "PATH_ORDER;N;20"});
  Register_Table_Schema("S_DUREVE_TBL",
                        {"LAST_TIME;C;15", "LOAD_DATE;C;15", "LOAD_TIME;C;15", "SUBJECT_DICT_ID;C;100",
                         "SUBJECT_DICT_VAL;C;100", "GRP_DICT_ID;C;100", "GRP_DICT_VAL;C;100"});
}

struct T_Schema_Store {
  std::recursive_mutex lock;
  std::vector<std::unique_ptr<T_Table_Schema>> schemas;
  bool system_declared = false;
  std::atomic<std::uint64_t> changes{0};
};

T_Schema_Store& Store() {
  static T_Schema_Store store;
  return store;
}

void Ensure_System_Declared() {
  T_Schema_Store& store = Store();
  std::lock_guard guard(store.lock);
  if (store.system_declared) return;
  store.system_declared = true;
  Declare_System_Tables();
}

bool Has_Column(const T_Strings& columns, const std::string& name) {
  for (const std::string& spec : columns)
    if (Column_Spec_Name(spec) == name) return true;
  return false;
}

bool Same_Key(const T_Strings& a, const T_Strings& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Key_Text(a[i]) != Key_Text(b[i])) return false;
  return true;
}

std::unique_ptr<TSystem_Tables>& Module_Slot() {
  static std::unique_ptr<TSystem_Tables> module;
  return module;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The list

const std::vector<T_System_Table>& System_Table_List() {
  return kSystemTables;
}

const T_System_Table* Find_System_Table(std::string_view name) {
  const std::string key = Key_Text(name);
  for (const T_System_Table& table : kSystemTables)
    if (key == table.Name) return &table;
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Schema declarations

const T_Strings& Standard_Column_Specs() {
  return kStandardColumns;
}

std::string Column_Spec_Name(std::string_view col_spec) {
  const std::size_t at = col_spec.find(';');
  if (at == std::string_view::npos) return {};
  return Key_Text(col_spec.substr(0, at));
}

T_Data_Type Column_Spec_Type(std::string_view col_spec) {
  const std::size_t at = col_spec.find(';');
  if (at == std::string_view::npos) return T_Data_Type::IS_UNKNOWN;
  const std::string_view rest = col_spec.substr(at + 1);
  return Text2Data_Type(rest.substr(0, rest.find(';')));
}

int Column_Spec_Width(std::string_view col_spec) {
  std::size_t at = col_spec.find(';');
  if (at == std::string_view::npos) return 0;
  at = col_spec.find(';', at + 1);
  if (at == std::string_view::npos) return 0;
  const std::string_view rest = col_spec.substr(at + 1);
  const long double width = Text2Num(Trim_Text(rest.substr(0, rest.find(';'))));
  return width > 0 && width < 1000 ? static_cast<int>(width) : 0;
}

std::uint64_t Table_Schema_Changes() {
  Ensure_System_Declared();
  return Store().changes.load(std::memory_order_acquire);
}

void Register_Table_Schema(std::string_view name, const T_Strings& columns,
                           const std::vector<T_Strings>& unique_keys) {
  T_Schema_Store& store = Store();
  std::lock_guard guard(store.lock);
  T_Table_Schema* schema = nullptr;
  const std::string key = Key_Text(name);
  for (auto& existing : store.schemas)
    if (Key_Text(existing->Name) == key) schema = existing.get();
  if (schema == nullptr) {
    store.schemas.push_back(std::make_unique<T_Table_Schema>());
    schema = store.schemas.back().get();
    schema->Name = Trim_Text(name);
  }
  const auto add_column = [&](const std::string& spec) {
    const std::string column = Column_Spec_Name(spec);
    if (!column.empty() && !Has_Column(schema->Columns, column)) schema->Columns.push_back(spec);
  };
  for (const std::string& spec : columns) add_column(spec);
  for (const std::string& spec : kStandardColumns) add_column(spec);

  const auto add_key = [&](T_Strings key_columns) {
    for (std::string& column : key_columns) column = Key_Text(column);
    for (const T_Strings& existing : schema->Unique_Keys)
      if (Same_Key(existing, key_columns)) return;
    schema->Unique_Keys.push_back(std::move(key_columns));
  };
  add_key({"S_SERIAL"});
  for (const T_Strings& key_columns : unique_keys) add_key(key_columns);
  store.changes.fetch_add(1, std::memory_order_acq_rel);
}

void Register_Table_Index(std::string_view name, const T_Strings& columns) {
  T_Schema_Store& store = Store();
  std::lock_guard guard(store.lock);
  const std::string key = Key_Text(name);
  for (auto& schema : store.schemas) {
    if (Key_Text(schema->Name) != key) continue;
    T_Strings index;
    for (const std::string& column : columns) index.push_back(Key_Text(column));
    for (const T_Strings& existing : schema->Indexes)
      if (Same_Key(existing, index)) return;
    schema->Indexes.push_back(std::move(index));
    return;
  }
}

void Register_Table_Triggers(std::string_view name, T_Trigger_Maker maker) {
  T_Schema_Store& store = Store();
  std::lock_guard guard(store.lock);
  const std::string key = Key_Text(name);
  for (auto& schema : store.schemas)
    if (Key_Text(schema->Name) == key) {
      schema->Triggers.push_back(std::move(maker));
      store.changes.fetch_add(1, std::memory_order_acq_rel);
      return;
    }
}

void Register_Retired_Unique_Key(std::string_view name, const T_Strings& columns) {
  T_Schema_Store& store = Store();
  std::lock_guard guard(store.lock);
  const std::string key = Key_Text(name);
  for (auto& schema : store.schemas) {
    if (Key_Text(schema->Name) != key) continue;
    T_Strings retired;
    for (const std::string& column : columns) retired.push_back(Key_Text(column));
    for (const T_Strings& existing : schema->Unique_Keys)
      if (Same_Key(existing, retired)) return;
    for (const T_Strings& existing : schema->Retired_Unique_Keys)
      if (Same_Key(existing, retired)) return;
    schema->Retired_Unique_Keys.push_back(std::move(retired));
    store.changes.fetch_add(1, std::memory_order_acq_rel);
    return;
  }
}

const T_Table_Schema* Get_Table_Schema(std::string_view name) {
  Ensure_System_Declared();
  T_Schema_Store& store = Store();
  std::lock_guard guard(store.lock);
  const std::string key = Key_Text(name);
  for (const auto& schema : store.schemas)
    if (Key_Text(schema->Name) == key) return schema.get();
  return nullptr;
}

const std::vector<std::unique_ptr<T_Table_Schema>>& Table_Schemas() {
  Ensure_System_Declared();
  return Store().schemas;
}

// ---------------------------------------------------------------------------------------------
// The system-table module

TSystem_Tables::TSystem_Tables() {
  System_Comp.Module_Id("00");
  System_Comp.Comp_Id("000");
  System_Comp.Get_Comp_Event = [](std::string& comp_id) { comp_id = "000"; };
  for (const T_System_Table& entry : kSystemTables) {
    auto table = std::make_unique<O_Table_Info>(nullptr);
    table->Name(entry.Name);
    table->Comp_Info = &System_Comp;
    table->Table_Id(entry.Table_Id);
    table->DB_Type(entry.DB_Type);
    table->Visible = entry.Visible;
    f_tables.push_back(std::move(table));
  }
}

TSystem_Tables::~TSystem_Tables() = default;

O_Table_Info* TSystem_Tables::Table(std::string_view name) const {
  const std::string key = Key_Text(name);
  for (const auto& table : f_tables)
    if (Key_Text(table->Name()) == key) return table.get();
  return nullptr;
}

void create_system_tables() {
  std::unique_ptr<TSystem_Tables>& module = Module_Slot();
  if (module) return;
  Ensure_System_Declared();
  module = std::make_unique<TSystem_Tables>();
  if (O_Table_Info* image = module->Table("S_DICT_IMAGE_TBL")) image->Has_Separate_DB = '1';
  if (O_Table_Info* locations = module->Table("S_LOC_TBL")) locations->DB_Type(T_DB_TYPE::LOC_DB_TYPE);
}

void free_system_tables() {
  Module_Slot().reset();
}

TSystem_Tables* System_Tables() {
  return Module_Slot().get();
}

}  // namespace zyl
