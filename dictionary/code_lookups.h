#pragma once

// Code look-ups. Controls, grids, report forms and the ledger's business code turn a code into its
// row and names, build SQL conditions that select a code, its descendants or a list of codes, count
// a dictionary's records and round amounts to the decimals that the amount dictionaries prescribe.
// Everything goes through get_session_dict and the entry's own filters.
//
// Conditions are written in the program's SQL conventions: values are double-quoted literals, which
// the query binds, so a code never changes what a statement does.
//
// The names of the vouchers of other modules, which the ledger's reports show, are cached for the
// process: one line "id;Arabic name;Latin name" per dictionary, and one marker line "_LOADED" once
// S_Module_Voucher_Tbl has been read. User-interface thread only.

#include <string>
#include <string_view>

#include "database/fields.h"
#include "dictionary/dict_entry.h"
#include "foundation/enums.h"
#include "foundation/text.h"

namespace zyl {

// The amount dictionaries: local-currency amounts, foreign-currency amounts, exchange rates.
inline constexpr std::string_view LOCAL_AMOUNT_DICT = "S_LOCAL_AMOUNT";
inline constexpr std::string_view CURR_AMOUNT_DICT = "S_CURR_AMOUNT";
inline constexpr std::string_view CURR_RATE_DICT = "S_CURR_RATE";

// ---------------------------------------------------------------------------------------------
// Rows and names

// The row of the code into the record (Read_Rec_Info of the entry's key for the code): 0 without
// reading for an entry whose values are not texts; -1 for nil; -1173 without a table. With the
// flag "0" the entry's prefix filter joins the condition.
T_Result read_dict_code_row(O_Dict* dict, std::string_view code, std::string_view condition,
                            T_Logic disable_prefix, O_Flds& record);
// The same with the entry's search filter (Search_Filter_Event) added to the condition.
T_Result read_dict_code_row_filtered(O_Dict* dict, std::string_view code, std::string_view condition,
                                     T_Logic disable_prefix, O_Flds& record);
// The posted flag of a document through its dictionary: the dictionary's row of the code (its key
// fields, its filter) and that row's posted field. 0 with the flag set when read; -1 for an unknown
// dictionary, -1173 without a table, -1225 without the row, -1112 when the row has no such field.
T_Result Dict_Posted_Flag(std::string_view session_id, std::string_view dict_id, std::string_view code,
                          T_Logic& posted, std::string_view posted_fld = "POSTED");
// The names of a code's row (both emptied first): the dictionary's own name fields. A language whose
// own field is empty takes the row's other pair of names: the full names (ANAME, LNAME) for a
// dictionary named by other fields (the short names of accounts, cost centres, activities), the short
// names (ASHORT, LSHORT) for one named by its full names; a code kept with one pair only is named all
// the same. Nothing for a dictionary without name fields (or nil).
void get_dict_row_names(const O_Dict* dict, const O_Flds& row, std::string& aname, std::string& lname);
// The code's Arabic and Latin names (both emptied first); -1 for an unknown dictionary. A table
// dictionary answers its read's code (0 only when the row was found, its names read as
// get_dict_row_names reads them); a list dictionary (IS_LIST: lines "language;code;name" in Modules_Forms) answers 0 when
// the code is one of its items, -1 otherwise.
T_Result get_code_names(std::string_view session_id, std::string_view dict_id, std::string_view code,
                        std::string& aname, std::string& lname);
// The column of a table that holds the dictionary's codes: the default name, or the name the modules'
// map of field names gives for that dictionary and table; the dictionary's code column when both
// are empty. Upper-cased.
void get_dict_fld_name(std::string_view session_id, std::string_view dict_id, std::string_view table_name,
                       std::string& field_name, std::string_view default_field_name);
// The table's columns into the record; -1173 without a table (-1 for nil), else 0.
T_Result read_dict_table_columns(O_Dict* dict, O_Flds& record);
// Every key field of the entry (the code with the last value) that the record lacks goes to the front
// of the record, in key order; 0 when at least one was added, else -1 (also for nil).
T_Result add_missing_key_flds(const O_Dict* dict, O_Flds& record, std::string_view last_value);

// ---------------------------------------------------------------------------------------------
// Conditions

// The number of the entry's records under its filter; 0 without a table.
long long count_dict_records(std::string_view session_id, const O_Dict* dict);
// The same, telling a failure from no records: 0 with the count, or the failure of the count.
T_Result count_dict_records(std::string_view session_id, const O_Dict* dict, long long& count);
// Appends the dictionary's filter for the alias to the lines ("And " before it when the lines hold
// something); nothing for an unknown dictionary or an empty filter.
void add_dict_filter_line(std::string_view session_id, std::string_view dict_id, std::string_view alias,
                          T_Strings& lines);
// The pattern that selects the code and its descendants: the code itself at the last level, else its
// significant head, the separator and the wildcard; the code for an unknown dictionary. A pattern with
// a wildcard is escaped (Level_Search_Text): its LIKE takes LIKE_ESCAPE after it.
void get_dict_code_pattern(std::string_view session_id, std::string_view code, std::string_view dict_id,
                           std::string& pattern);
// "(field like "pattern" Escape "!")" for a pattern that ends with a wildcard, else "(field="code")".
void get_dict_code_filter(std::string_view field_name, std::string_view code, const O_Dict* dict,
                          std::string& condition);
// A condition per code, joined by the joiner: equality for a code at the dictionary's last level (or
// a dictionary of one level, or an unknown one), else a like on the code's significant head (escaped).
void build_codes_filter(std::string_view session_id, std::string_view dict_id, const T_Strings& codes,
                        std::string& condition, std::string_view joiner, std::string_view field_name);

// ---------------------------------------------------------------------------------------------
// Amounts

// The decimals of the dictionary's format; 0 when it is unknown.
int get_dict_decimals(std::string_view session_id, std::string_view dict_id);
// The decimals of the amount dictionaries in the current session.
int get_local_amount_decimals();
int get_curr_amount_decimals();
int get_curr_rate_decimals();
// Rounded to those decimals, halves away from zero.
long double round_local_amount(long double amount);
long double round_curr_amount(long double amount);
long double round_curr_rate(long double rate);

// ---------------------------------------------------------------------------------------------
// Names of other modules' vouchers

// The vouchers the module leaves to the ledger: the rows of S_Module_Voucher_Tbl of the module and
// the session's company (and the program-written condition `where`, when given), one line each of
// DICT_ID;VOUCHER_TYPE;ANAME;LNAME;POSTED in the order of the dictionary and the type. 0 when read.
T_Result Get_Module_Vouchers(std::string_view session_id, std::string_view module_id, std::string_view where,
                             T_Strings& lines);
// Reads S_Module_Voucher_Tbl once per process (the marker line is added before reading); 0 and
// nothing when it was read, else the select's code.
T_Result load_module_vouchers(std::string_view session_id);
// The cached names of the dictionary; otherwise, for a known dictionary, its object names, which are
// then cached. Answers 0.
T_Result get_voucher_dict_names(std::string_view session_id, std::string_view dict_id, std::string& aname,
                                std::string& lname);
// The index of the line of the id (the line that begins with the id and ";"); -1 when none.
int find_module_voucher_line(std::string_view dict_id);
// The second and third parts of the line at the index (empty outside the cache).
void get_module_voucher_line_names(int index, std::string& aname, std::string& lname);
bool get_cached_module_voucher_names(std::string_view dict_id, std::string& aname, std::string& lname);
// Replaces the id's line or appends one.
void put_module_voucher_names(std::string_view dict_id, std::string_view aname, std::string_view lname);
// Empties the cache, the marker included (a change of data location; tests).
void Clear_Module_Vouchers();

}  // namespace zyl
