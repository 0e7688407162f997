# The installer's own pages, for a double-click (msiexec's full UI): a
# welcome, the licence to accept, the progress, and a finish page that
# offers to start the game, ticked. A quiet install (/qn) shows none of them.
# wixl has no UI element, so the pages are written here as the tables of
# Windows Installer's database, one .idt file each, for msibuild to import.
#
# Included by windows-msi.cmake with NAME, VERSION, ROOT and WORK set; it
# leaves ui_tables (the .idt files) and ui_queries (rows for wixl's own
# tables), and ui_text (all of it, for the package code).

# Each table: its columns, their types, its key columns, then one row a line,
# the fields between "|". Dialogs measure 370 by 270 dialog units.
set(tables
"Dialog
Dialog|HCentering|VCentering|Width|Height|Attributes|Title|Control_First|Control_Default|Control_Cancel
s72|i2|i2|i2|i2|I4|L128|s50|S50|S50
Dialog|Dialog
WelcomeDlg|50|50|370|270|3|@NAME@ Setup|Next|Next|Cancel
LicenseDlg|50|50|370|270|3|@NAME@ Setup|Accept|Install|Cancel
ProgressDlg|50|50|370|270|1|@NAME@ Setup|Cancel|Cancel|Cancel
ExitDialog|50|50|370|270|3|@NAME@ Setup|Finish|Finish|Finish
UserExit|50|50|370|270|3|@NAME@ Setup|Finish|Finish|Finish
FatalError|50|50|370|270|3|@NAME@ Setup|Finish|Finish|Finish
"
"Control
Dialog_|Control|Type|X|Y|Width|Height|Attributes|Property|Text|Control_Next|Help
s72|s50|s20|i2|i2|i2|i2|I4|S72|L0|S50|L50
Control|Dialog_|Control
WelcomeDlg|Title|Text|15|15|340|24|196611||{\\DlgTitleFont}Welcome to the @NAME@ @VERSION@ setup||
WelcomeDlg|Body|Text|15|50|340|40|196611||This puts @NAME@, a drag race for up to four players at one computer, into your own programs folder, with a shortcut in the Start menu. It is installed for you alone: no administrator is needed.||
WelcomeDlg|Go|Text|15|95|340|20|196611||Click Next to continue, or Cancel to leave the setup.||
WelcomeDlg|BottomLine|Line|0|234|370|0|1||||
WelcomeDlg|Back|PushButton|180|243|56|17|1||< &Back||
WelcomeDlg|Next|PushButton|236|243|56|17|3||&Next >|Cancel|
WelcomeDlg|Cancel|PushButton|304|243|56|17|3||Cancel|Next|
LicenseDlg|Title|Text|15|15|340|24|196611||{\\DlgTitleFont}The licence||
LicenseDlg|Intro|Text|15|42|340|15|196611||@NAME@ is free software under the MIT licence. Please read it:||
LicenseDlg|LicenseText|ScrollableText|15|60|340|140|7||@LICENCE_RTF@|Accept|
LicenseDlg|Accept|CheckBox|15|208|340|15|3|LicenseAccepted|I &accept the terms of the licence|Back|
LicenseDlg|BottomLine|Line|0|234|370|0|1||||
LicenseDlg|Back|PushButton|180|243|56|17|3||< &Back|Install|
LicenseDlg|Install|PushButton|236|243|56|17|3||&Install|Cancel|
LicenseDlg|Cancel|PushButton|304|243|56|17|3||Cancel|LicenseText|
ProgressDlg|Title|Text|15|15|340|24|196611||{\\DlgTitleFont}Installing @NAME@||
ProgressDlg|RemovingTitle|Text|15|15|340|24|196610||{\\DlgTitleFont}Removing @NAME@||
ProgressDlg|Body|Text|15|50|340|20|196611||Please wait a moment.||
ProgressDlg|ActionText|Text|15|100|340|15|196611||||
ProgressDlg|ProgressBar|ProgressBar|15|120|340|12|65537||Progress||
ProgressDlg|BottomLine|Line|0|234|370|0|1||||
ProgressDlg|Back|PushButton|180|243|56|17|1||< &Back||
ProgressDlg|Next|PushButton|236|243|56|17|1||&Next >||
ProgressDlg|Cancel|PushButton|304|243|56|17|3||Cancel||
ExitDialog|Title|Text|15|15|340|24|196611||{\\DlgTitleFont}@NAME@ is installed||
ExitDialog|RemovedTitle|Text|15|15|340|24|196610||{\\DlgTitleFont}@NAME@ is removed||
ExitDialog|Body|Text|15|50|340|40|196611||@NAME@ @VERSION@ is in your Start menu. Click Finish to close the setup.||
ExitDialog|Launch|CheckBox|15|200|340|15|3|LAUNCH_QUORVANE|&Launch @NAME@|Finish|
ExitDialog|BottomLine|Line|0|234|370|0|1||||
ExitDialog|Back|PushButton|180|243|56|17|1||< &Back||
ExitDialog|Finish|PushButton|236|243|56|17|3||&Finish|Launch|
ExitDialog|Cancel|PushButton|304|243|56|17|1||Cancel||
UserExit|Title|Text|15|15|340|24|196611||{\\DlgTitleFont}@NAME@ was not installed||
UserExit|Body|Text|15|50|340|40|196611||The setup was cancelled. Nothing was changed on this computer.||
UserExit|BottomLine|Line|0|234|370|0|1||||
UserExit|Finish|PushButton|236|243|56|17|3||&Finish||
FatalError|Title|Text|15|15|340|24|196611||{\\DlgTitleFont}The setup failed||
FatalError|Body|Text|15|50|340|40|196611||An error ended the setup before @NAME@ was installed. Nothing was changed on this computer.||
FatalError|BottomLine|Line|0|234|370|0|1||||
FatalError|Finish|PushButton|236|243|56|17|3||&Finish||
"
"ControlEvent
Dialog_|Control_|Event|Argument|Condition|Ordering
s72|s50|s50|s255|S255|I2
ControlEvent|Dialog_|Control_|Event|Argument|Condition
WelcomeDlg|Next|NewDialog|LicenseDlg|1|1
WelcomeDlg|Cancel|EndDialog|Exit|1|1
LicenseDlg|Back|NewDialog|WelcomeDlg|1|1
LicenseDlg|Install|EndDialog|Return|LicenseAccepted = \"1\"|1
LicenseDlg|Cancel|EndDialog|Exit|1|1
ProgressDlg|Cancel|EndDialog|Exit|1|1
ExitDialog|Finish|DoAction|LaunchQuorvane|LAUNCH_QUORVANE = \"1\" AND REMOVE <> \"ALL\"|1
ExitDialog|Finish|EndDialog|Return|1|2
UserExit|Finish|EndDialog|Exit|1|1
FatalError|Finish|EndDialog|Exit|1|1
"
"ControlCondition
Dialog_|Control_|Action|Condition
s72|s50|s50|s255
ControlCondition|Dialog_|Control_|Action|Condition
LicenseDlg|Install|Disable|LicenseAccepted <> \"1\"
LicenseDlg|Install|Enable|LicenseAccepted = \"1\"
ProgressDlg|Title|Hide|REMOVE = \"ALL\"
ProgressDlg|RemovingTitle|Show|REMOVE = \"ALL\"
ExitDialog|Title|Hide|REMOVE = \"ALL\"
ExitDialog|RemovedTitle|Show|REMOVE = \"ALL\"
ExitDialog|Body|Hide|REMOVE = \"ALL\"
ExitDialog|Launch|Hide|REMOVE = \"ALL\"
"
"EventMapping
Dialog_|Control_|Event|Attribute
s72|s50|s50|s50
EventMapping|Dialog_|Control_|Event
ProgressDlg|ActionText|ActionText|Text
ProgressDlg|ProgressBar|SetProgress|Progress
"
"CheckBox
Property|Value
s72|S64
CheckBox|Property
LicenseAccepted|1
LAUNCH_QUORVANE|1
"
"TextStyle
TextStyle|FaceName|Size|Color|StyleBits
s72|s32|i2|I4|I2
TextStyle|TextStyle
DlgFont8|Tahoma|8||0
DlgTitleFont|Tahoma|12||1
")

# Rows for the tables wixl writes itself. The pages come after costing, the
# progress page stays up (it is modeless) while the installation runs, and
# the launch starts the installed program without waiting for it.
set(ui_queries
    "INSERT INTO `InstallUISequence` (`Action`, `Condition`, `Sequence`) VALUES ('WelcomeDlg', 'NOT Installed', 1250)"
    "INSERT INTO `InstallUISequence` (`Action`, `Sequence`) VALUES ('ProgressDlg', 1280)"
    "INSERT INTO `InstallUISequence` (`Action`, `Sequence`) VALUES ('ExitDialog', -1)"
    "INSERT INTO `InstallUISequence` (`Action`, `Sequence`) VALUES ('UserExit', -2)"
    "INSERT INTO `InstallUISequence` (`Action`, `Sequence`) VALUES ('FatalError', -3)"
    "INSERT INTO `CustomAction` (`Action`, `Type`, `Source`, `Target`) VALUES ('LaunchQuorvane', 210, 'quorvane.exe', '')"
    "INSERT INTO `Property` (`Property`, `Value`) VALUES ('DefaultUIFont', 'DlgFont8')"
    "INSERT INTO `Property` (`Property`, `Value`) VALUES ('LAUNCH_QUORVANE', '1')")

# The licence as the licence page shows it: rich text, a paragraph for each
# of the file's, its lines joined.
file(READ ${ROOT}/LICENSE.txt licence)
string(REPLACE "\r" "" licence "${licence}")
string(REPLACE "\\" "\\\\" licence "${licence}")
string(REPLACE "{" "\\{" licence "${licence}")
string(REPLACE "}" "\\}" licence "${licence}")
string(STRIP "${licence}" licence)
string(REGEX REPLACE "\n\n+" "\\\\par\\\\par " licence "${licence}")
string(REPLACE "\n" " " licence "${licence}")
set(LICENCE_RTF "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Tahoma;}}\\fs16 ${licence}\\par}")

set(ui_tables "")
set(ui_text "")
file(MAKE_DIRECTORY ${WORK}/ui)
foreach(table IN LISTS tables)
    string(REGEX MATCH "^[A-Za-z]+" table_name "${table}")
    string(REGEX REPLACE "^[A-Za-z]+\n" "" idt "${table}")
    string(CONFIGURE "${idt}" idt @ONLY)
    string(REPLACE "|" "\t" idt "${idt}")
    # Windows Installer's tables are written with Windows' line ends.
    string(REPLACE "\n" "\r\n" idt "${idt}")
    file(WRITE ${WORK}/ui/${table_name}.idt "${idt}")
    list(APPEND ui_tables ${WORK}/ui/${table_name}.idt)
    string(APPEND ui_text "${idt}")
endforeach()
list(JOIN ui_queries "\n" queries_text)
string(APPEND ui_text "${queries_text}")
