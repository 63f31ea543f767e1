<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>TBLX</name>
    <message>
        <source>Lumo Tabulon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Black</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maroon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Green</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Olive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Navy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Purple</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Teal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gray</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Silver</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Red</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lime</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>White</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Western</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Greek</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cyrillic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hebrew</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arabic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thai</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vietnamese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hangul</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CHINESE_GB2312</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CHINESE_BIG5</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vela::designer::CChildFrame</name>
    <message>
        <source>Save changes to %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumo Tabulon</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vela::designer::CMainFrame</name>
    <message>
        <source>Lumo Tabulon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ready</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CAP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NUM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SCRL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create a new workbook
New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open an existing workbook
Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close the active workbook
Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the active workbook
Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the active workbook with a new name
Save As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pa&amp;ge Setup...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change the printing options
Page Setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Pre&amp;view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display full pages
Print Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print the active workbook
Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print the active workbook to the current printer
Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit the application; prompts to save workbooks
Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Recalc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recalculate entire workbook
Recalc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Options...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change the workbook options
Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open another window for the active workbook
New Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arrange windows so they overlap
Cascade Windows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Tile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arrange windows as non-overlapping tiles
Tile Windows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Arrange Icons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arrange icons at the bottom of the window
Arrange Icons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About TBLX...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display program information, version number and copyright
About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo the last action
Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redo the previously undone action
Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next Pane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch to the next window pane
Next Pane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous Pane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch back to the previous window pane
Previous Pane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cut the selection and put it on the Clipboard
Cut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy the selection and put it on the Clipboard
Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert Clipboard contents
Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste &amp;Special...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert part of the Clipboard contents
Paste Special</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cop&amp;y Cell Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy format from one selection to another
Format Painter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Polygo&amp;n Points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit the points of the selected polygon
Polygon Points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select All &amp;Objects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select every object of the sheet
Select All Objects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>So&amp;rt...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sort the selected cells
Sort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy the top cells of the selection down
Fill Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy the left cells of the selection to the right
Fill Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the contents and formats of the selection
Clear All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Formats</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the formats of the selection
Clear Formats</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the contents of the selection
Clear Contents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete the selected cells, rows, columns or objects
Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>De&amp;lete Sheet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete the selected sheet
Delete Sheet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find the specified text
Find</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R&amp;eplace...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace specific text with different text
Replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Go To...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go to a cell or a named range
Go To</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Formula Bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show or hide the formula bar
Formula Bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;ells...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert cells
Insert Cells</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Rows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert rows
Insert Rows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Columns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert columns
Insert Columns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Worksheet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert a worksheet
Insert Worksheet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;hart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Draw a chart of the selected cells
Chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Arc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Draw an arc
Arc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Draw a line
Line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Oval</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Draw an oval
Oval</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Polygon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Draw a polygon
Polygon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Rectangle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Draw a rectangle
Rectangle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Button</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Draw a button
Button</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Checkbox</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Draw a check box
Checkbox</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Dropdown Listbox</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Draw a drop-down list box
Dropdown Listbox</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;ancel Insert Object	Esc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop drawing an object
Cancel Insert Object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page &amp;Break</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert a page break
Page Break</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Name...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Define a name for a cell or range
Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format the selected cells
Format Cells</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>H&amp;eight...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the height of the selected rows
Row Height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Default Height...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the standard row height
Default Row Height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Hide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide the selected rows
Hide Rows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Unhide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the selected rows again
Unhide Rows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Width...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the width of the selected columns
Column Width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Default Width...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the standard column width
Default Column Width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;AutoFit Selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fit the selected columns to their contents
AutoFit Selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide the selected columns
Hide Columns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the selected columns again
Unhide Columns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Properties...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change the properties of the sheet
Sheet Properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>P&amp;rotection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Protect the locked cells of the sheet
Protection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Print &amp;Area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print the selected cells
Set Print Area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Print &amp;Titles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print the selected rows and columns on every page
Set Print Titles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Freeze Panes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep the rows above and the columns left of the cell in view
Freeze Panes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Default Font...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the default font
Default Font</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Object...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format the selected objects
Format Object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Bring To Front</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bring the selected objects to the front
Bring To Front</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Send to Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send the selected objects to the back
Send to Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make the selection bold
Bold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Italic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make the selection italic
Italic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Underline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Underline the selection
Underline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align the contents left
Align Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center the contents
Center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align the contents right
Align Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center Across Selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center the contents across the selected cells
Center Across Selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change the colour of the text
Text Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fixed and General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a fixed or general number format
Fixed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Currency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a currency format
Currency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Percent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a percent format
Percent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fraction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a fraction format
Fraction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date and Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a date or time format
Date and Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open %1.
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot save %1.
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no printer named %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing could be printed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Tabulon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tabulon Workbook Designer
Version 5.0.3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copyright (C) Vela instruments. All rights reserved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F&amp;ill</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cle&amp;ar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Insert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Drawing and Forms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F&amp;ormat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Row</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Sheet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open this workbook</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Formatting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drawing and Forms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Standard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show or hide the standard tool bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show or hide the formatting tool bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show or hide the drawing tool bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show or hide the status bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Insert...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert cells
Insert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete cells
Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Co&amp;ntents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Format Cells...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Insert Rows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete Rows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete the selected rows
Delete Rows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Insert Columns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete Columns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete the selected columns
Delete Columns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Format Object...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font Size</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vela::designer::CTBLXView</name>
    <message>
        <source>The document is gone.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
