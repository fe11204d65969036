#pragma once

// Ids of the resources in zendrik.rc and of the controls in its dialog templates. Included by
// the resource compiler too, so plain #defines only.

#define IDD_ABOUT 100
#define IDS_ABOUT_ITEM 101
#define IDD_MAIN 102
#define IDI_ZENDRIK 128
#define IDD_PRINT_RESULT 129
#define IDD_CHECK_COEFFICIENTS 130
#define IDD_MESSAGE_DETAILS 131
#define IDD_QUESTION_DETAILS 132
#define IDD_MAKE_COEFFICIENTS 133
#define IDS_CHECK_ITEM 140
#define IDS_MAKE_ITEM 141

// Main dialog.
#define IDC_SOURCE_PATH 1001
#define IDC_BROWSE_SOURCE 1002
#define IDC_COEFFICIENTS_PATH 1007
#define IDC_BROWSE_COEFFICIENTS 1008
#define IDC_CONVERT_HINT 1011
#define IDC_PRINT_COEFFICIENTS 1013

// "Print successful!".
#define IDC_RESULT_SOURCE 1016
#define IDC_RESULT_LISTING 1017

// Check Coefficients.
#define IDC_CHECK_SUMMARY 1101
#define IDC_CHECK_WARNINGS 1102
#define IDC_CHECK_TABLE 1103
#define IDC_CHECK_PLOT 1104

// Make Coefficients.
#define IDC_FIT_STANDARD 1301
#define IDC_FIT_PAIR_TYPE 1302
#define IDC_FIT_RANGES 1303
#define IDC_FIT_DEGREE 1304
#define IDC_FIT_POINT_FORM 1305
#define IDC_FIT_TOLERANCE 1306
#define IDC_FIT_FORWARD_TOLERANCE 1307
#define IDC_FIT_POINTS 1308
#define IDC_FIT_STATUS 1309
#define IDC_FIT_NOTE 1310
#define IDC_FIT_RESULTS 1311
#define IDC_FIT_PLOT 1312
#define IDC_FIT_SAVE 1313

// A message or a question with details.
#define IDC_MESSAGE_TEXT 1201
#define IDC_MESSAGE_DETAILS 1202
#define IDC_SHOW_DETAILS 1203

// Items added to the system menu; the About item's id is the older tool's.
#define IDM_ABOUT 0x0010
#define IDM_CHECK_COEFFICIENTS 0x0020
#define IDM_MAKE_COEFFICIENTS 0x0030
