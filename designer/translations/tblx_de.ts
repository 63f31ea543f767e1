<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>TBLX</name>
    <message>
        <source>Lumo Tabulon</source>
        <translation>Lumo Tabulon</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Maroon</source>
        <translation>Kastanienbraun</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Olive</source>
        <translation>Oliv</translation>
    </message>
    <message>
        <source>Navy</source>
        <translation>Marineblau</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Violett</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Blaugrün</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Grau</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Silber</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Hellgrün</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>Türkis</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>Western</source>
        <translation>Westlich</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>Griechisch</translation>
    </message>
    <message>
        <source>Cyrillic</source>
        <translation>Kyrillisch</translation>
    </message>
    <message>
        <source>Hebrew</source>
        <translation>Hebräisch</translation>
    </message>
    <message>
        <source>Arabic</source>
        <translation>Arabisch</translation>
    </message>
    <message>
        <source>Thai</source>
        <translation>Thai</translation>
    </message>
    <message>
        <source>Vietnamese</source>
        <translation>Vietnamesisch</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japanisch</translation>
    </message>
    <message>
        <source>Hangul</source>
        <translation>Hangul</translation>
    </message>
    <message>
        <source>CHINESE_GB2312</source>
        <translation>CHINESE_GB2312</translation>
    </message>
    <message>
        <source>CHINESE_BIG5</source>
        <translation>CHINESE_BIG5</translation>
    </message>
    <message>
        <source>&amp;Delete Rows</source>
        <translation>Zeilen &amp;löschen</translation>
    </message>
    <message>
        <source>&amp;Delete Columns</source>
        <translation>Spalten &amp;löschen</translation>
    </message>
    <message>
        <source>&amp;Delete Objects	Del</source>
        <translation>Objekte &amp;löschen	Entf</translation>
    </message>
    <message>
        <source>&amp;Delete...</source>
        <translation>&amp;Löschen...</translation>
    </message>
    <message>
        <source>Un&amp;freeze Panes</source>
        <translation>&amp;Fixierung aufheben</translation>
    </message>
    <message>
        <source>&amp;Freeze Panes</source>
        <translation>Fenster &amp;fixieren</translation>
    </message>
    <message>
        <source>%1 needs a file to print.</source>
        <translation>%1 braucht eine Datei zum Drucken.</translation>
    </message>
    <message>
        <source>%1 needs a file and a printer name.</source>
        <translation>%1 braucht eine Datei und einen Druckernamen.</translation>
    </message>
    <message>
        <source>Unknown option %1.</source>
        <translation>Unbekannte Option %1.</translation>
    </message>
    <message>
        <source>Only one file can be printed at a time.</source>
        <translation>Es kann nur eine Datei auf einmal gedruckt werden.</translation>
    </message>
    <message>
        <source>Usage: tblx [FILE...]
       tblx -p FILE
       tblx -pt FILE PRINTER

Opens each FILE in the workbook designer (no FILE: a new workbook).
  -p FILE            prints FILE to the default printer and quits (also /p)
  -pt FILE PRINTER   prints FILE to the named printer and quits (also /pt);
                     a PRINTER ending in .pdf that names no printer is a PDF file
  -h, --help         shows this text
</source>
        <translation>Aufruf: tblx [DATEI...]
       tblx -p DATEI
       tblx -pt DATEI DRUCKER

Öffnet jede DATEI im Arbeitsmappen-Designer (ohne DATEI: eine neue Arbeitsmappe).
  -p DATEI           druckt DATEI auf dem Standarddrucker und beendet sich (auch /p)
  -pt DATEI DRUCKER  druckt DATEI auf dem genannten Drucker und beendet sich (auch /pt);
                     ein DRUCKER auf .pdf, der keinen Drucker nennt, ist eine PDF-Datei
  -h, --help         zeigt diesen Text
</translation>
    </message>
    <message>
        <source>The file %1 does not exist.</source>
        <translation>Die Datei %1 gibt es nicht.</translation>
    </message>
    <message>
        <source>%1 is a folder, not a workbook file.</source>
        <translation>%1 ist ein Ordner, keine Arbeitsmappe.</translation>
    </message>
    <message>
        <source>The file %1 cannot be read.</source>
        <translation>Die Datei %1 kann nicht gelesen werden.</translation>
    </message>
</context>
<context>
    <name>vela::designer::CChildFrame</name>
    <message>
        <source>Save changes to %1?</source>
        <translation>Änderungen in %1 speichern?</translation>
    </message>
    <message>
        <source>Lumo Tabulon</source>
        <translation>Lumo Tabulon</translation>
    </message>
</context>
<context>
    <name>vela::designer::CMainFrame</name>
    <message>
        <source>Lumo Tabulon</source>
        <translation>Lumo Tabulon</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>CAP</source>
        <translation>GROSS</translation>
    </message>
    <message>
        <source>NUM</source>
        <translation>NUM</translation>
    </message>
    <message>
        <source>SCRL</source>
        <translation>ROLLEN</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>Create a new workbook
New</source>
        <translation>Erstellt eine neue Arbeitsmappe
Neu</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>Open an existing workbook
Open</source>
        <translation>Öffnet eine vorhandene Arbeitsmappe
Öffnen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Close the active workbook
Close</source>
        <translation>Schließt die aktive Arbeitsmappe
Schließen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save the active workbook
Save</source>
        <translation>Speichert die aktive Arbeitsmappe
Speichern</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>Save the active workbook with a new name
Save As</source>
        <translation>Speichert die aktive Arbeitsmappe unter einem neuen Namen
Speichern unter</translation>
    </message>
    <message>
        <source>Pa&amp;ge Setup...</source>
        <translation>Seite ein&amp;richten...</translation>
    </message>
    <message>
        <source>Change the printing options
Page Setup</source>
        <translation>Ändert die Druckeinstellungen
Seite einrichten</translation>
    </message>
    <message>
        <source>Print Pre&amp;view</source>
        <translation>Seiten&amp;ansicht</translation>
    </message>
    <message>
        <source>Display full pages
Print Preview</source>
        <translation>Zeigt ganze Seiten an
Seitenansicht</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken...</translation>
    </message>
    <message>
        <source>Print the active workbook
Print</source>
        <translation>Druckt die aktive Arbeitsmappe
Drucken</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Print the active workbook to the current printer
Print</source>
        <translation>Druckt die aktive Arbeitsmappe auf dem aktuellen Drucker
Drucken</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Quit the application; prompts to save workbooks
Exit</source>
        <translation>Beendet das Programm und fragt, ob Arbeitsmappen gespeichert werden sollen
Beenden</translation>
    </message>
    <message>
        <source>&amp;Recalc</source>
        <translation>&amp;Neu berechnen</translation>
    </message>
    <message>
        <source>Recalculate entire workbook
Recalc</source>
        <translation>Berechnet die ganze Arbeitsmappe neu
Neu berechnen</translation>
    </message>
    <message>
        <source>&amp;Options...</source>
        <translation>&amp;Optionen...</translation>
    </message>
    <message>
        <source>Change the workbook options
Options</source>
        <translation>Ändert die Optionen der Arbeitsmappe
Optionen</translation>
    </message>
    <message>
        <source>&amp;New Window</source>
        <translation>&amp;Neues Fenster</translation>
    </message>
    <message>
        <source>Open another window for the active workbook
New Window</source>
        <translation>Öffnet ein weiteres Fenster für die aktive Arbeitsmappe
Neues Fenster</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>Ü&amp;berlappend</translation>
    </message>
    <message>
        <source>Arrange windows so they overlap
Cascade Windows</source>
        <translation>Ordnet die Fenster überlappend an
Überlappend</translation>
    </message>
    <message>
        <source>&amp;Tile</source>
        <translation>&amp;Nebeneinander</translation>
    </message>
    <message>
        <source>Arrange windows as non-overlapping tiles
Tile Windows</source>
        <translation>Ordnet die Fenster nebeneinander an
Nebeneinander</translation>
    </message>
    <message>
        <source>&amp;Arrange Icons</source>
        <translation>&amp;Symbole anordnen</translation>
    </message>
    <message>
        <source>Arrange icons at the bottom of the window
Arrange Icons</source>
        <translation>Ordnet die Symbole am unteren Fensterrand an
Symbole anordnen</translation>
    </message>
    <message>
        <source>&amp;About TBLX...</source>
        <translation>&amp;Info über TBLX...</translation>
    </message>
    <message>
        <source>Display program information, version number and copyright
About</source>
        <translation>Zeigt Programminformationen, Versionsnummer und Copyright an
Info</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>Undo the last action
Undo</source>
        <translation>Macht die letzte Aktion rückgängig
Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>Redo the previously undone action
Redo</source>
        <translation>Stellt die rückgängig gemachte Aktion wieder her
Wiederherstellen</translation>
    </message>
    <message>
        <source>Next Pane</source>
        <translation>Nächster Ausschnitt</translation>
    </message>
    <message>
        <source>Switch to the next window pane
Next Pane</source>
        <translation>Wechselt zum nächsten Fensterausschnitt
Nächster Ausschnitt</translation>
    </message>
    <message>
        <source>Previous Pane</source>
        <translation>Vorheriger Ausschnitt</translation>
    </message>
    <message>
        <source>Switch back to the previous window pane
Previous Pane</source>
        <translation>Wechselt zum vorherigen Fensterausschnitt
Vorheriger Ausschnitt</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>Cut the selection and put it on the Clipboard
Cut</source>
        <translation>Schneidet die Auswahl aus und legt sie in die Zwischenablage
Ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Copy the selection and put it on the Clipboard
Copy</source>
        <translation>Kopiert die Auswahl in die Zwischenablage
Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>Insert Clipboard contents
Paste</source>
        <translation>Fügt den Inhalt der Zwischenablage ein
Einfügen</translation>
    </message>
    <message>
        <source>Paste &amp;Special...</source>
        <translation>Inhalte ein&amp;fügen...</translation>
    </message>
    <message>
        <source>Insert part of the Clipboard contents
Paste Special</source>
        <translation>Fügt einen Teil der Zwischenablage ein
Inhalte einfügen</translation>
    </message>
    <message>
        <source>Cop&amp;y Cell Format</source>
        <translation>&amp;Format übertragen</translation>
    </message>
    <message>
        <source>Copy format from one selection to another
Format Painter</source>
        <translation>Überträgt das Format einer Auswahl auf eine andere
Format übertragen</translation>
    </message>
    <message>
        <source>Polygo&amp;n Points</source>
        <translation>Poly&amp;gonpunkte</translation>
    </message>
    <message>
        <source>Edit the points of the selected polygon
Polygon Points</source>
        <translation>Bearbeitet die Punkte des gewählten Polygons
Polygonpunkte</translation>
    </message>
    <message>
        <source>Select All &amp;Objects</source>
        <translation>Alle &amp;Objekte auswählen</translation>
    </message>
    <message>
        <source>Select every object of the sheet
Select All Objects</source>
        <translation>Wählt alle Objekte des Blatts aus
Alle Objekte auswählen</translation>
    </message>
    <message>
        <source>So&amp;rt...</source>
        <translation>So&amp;rtieren...</translation>
    </message>
    <message>
        <source>Sort the selected cells
Sort</source>
        <translation>Sortiert die gewählten Zellen
Sortieren</translation>
    </message>
    <message>
        <source>&amp;Down</source>
        <translation>Nach &amp;unten</translation>
    </message>
    <message>
        <source>Copy the top cells of the selection down
Fill Down</source>
        <translation>Kopiert die oberen Zellen der Auswahl nach unten
Nach unten ausfüllen</translation>
    </message>
    <message>
        <source>&amp;Right</source>
        <translation>Nach &amp;rechts</translation>
    </message>
    <message>
        <source>Copy the left cells of the selection to the right
Fill Right</source>
        <translation>Kopiert die linken Zellen der Auswahl nach rechts
Nach rechts ausfüllen</translation>
    </message>
    <message>
        <source>&amp;All</source>
        <translation>&amp;Alles</translation>
    </message>
    <message>
        <source>Clear the contents and formats of the selection
Clear All</source>
        <translation>Löscht Inhalte und Formate der Auswahl
Alles löschen</translation>
    </message>
    <message>
        <source>&amp;Formats</source>
        <translation>&amp;Formate</translation>
    </message>
    <message>
        <source>Clear the formats of the selection
Clear Formats</source>
        <translation>Löscht die Formate der Auswahl
Formate löschen</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalte</translation>
    </message>
    <message>
        <source>Clear the contents of the selection
Clear Contents</source>
        <translation>Löscht die Inhalte der Auswahl
Inhalte löschen</translation>
    </message>
    <message>
        <source>&amp;Delete...</source>
        <translation>&amp;Löschen...</translation>
    </message>
    <message>
        <source>Delete the selected cells, rows, columns or objects
Delete</source>
        <translation>Löscht die gewählten Zellen, Zeilen, Spalten oder Objekte
Löschen</translation>
    </message>
    <message>
        <source>De&amp;lete Sheet</source>
        <translation>Blatt l&amp;öschen</translation>
    </message>
    <message>
        <source>Delete the selected sheet
Delete Sheet</source>
        <translation>Löscht das gewählte Blatt
Blatt löschen</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>&amp;Suchen...</translation>
    </message>
    <message>
        <source>Find the specified text
Find</source>
        <translation>Sucht den angegebenen Text
Suchen</translation>
    </message>
    <message>
        <source>R&amp;eplace...</source>
        <translation>&amp;Ersetzen...</translation>
    </message>
    <message>
        <source>Replace specific text with different text
Replace</source>
        <translation>Ersetzt einen Text durch einen anderen
Ersetzen</translation>
    </message>
    <message>
        <source>&amp;Go To...</source>
        <translation>&amp;Gehe zu...</translation>
    </message>
    <message>
        <source>Go to a cell or a named range
Go To</source>
        <translation>Springt zu einer Zelle oder einem benannten Bereich
Gehe zu</translation>
    </message>
    <message>
        <source>&amp;Formula Bar</source>
        <translation>&amp;Bearbeitungsleiste</translation>
    </message>
    <message>
        <source>Show or hide the formula bar
Formula Bar</source>
        <translation>Zeigt oder verbirgt die Bearbeitungsleiste
Bearbeitungsleiste</translation>
    </message>
    <message>
        <source>C&amp;ells...</source>
        <translation>&amp;Zellen...</translation>
    </message>
    <message>
        <source>Insert cells
Insert Cells</source>
        <translation>Fügt Zellen ein
Zellen einfügen</translation>
    </message>
    <message>
        <source>&amp;Rows</source>
        <translation>Z&amp;eilen</translation>
    </message>
    <message>
        <source>Insert rows
Insert Rows</source>
        <translation>Fügt Zeilen ein
Zeilen einfügen</translation>
    </message>
    <message>
        <source>&amp;Columns</source>
        <translation>&amp;Spalten</translation>
    </message>
    <message>
        <source>Insert columns
Insert Columns</source>
        <translation>Fügt Spalten ein
Spalten einfügen</translation>
    </message>
    <message>
        <source>&amp;Worksheet</source>
        <translation>&amp;Tabellenblatt</translation>
    </message>
    <message>
        <source>Insert a worksheet
Insert Worksheet</source>
        <translation>Fügt ein Tabellenblatt ein
Tabellenblatt einfügen</translation>
    </message>
    <message>
        <source>C&amp;hart</source>
        <translation>&amp;Diagramm</translation>
    </message>
    <message>
        <source>Draw a chart of the selected cells
Chart</source>
        <translation>Zeichnet ein Diagramm der gewählten Zellen
Diagramm</translation>
    </message>
    <message>
        <source>&amp;Arc</source>
        <translation>&amp;Bogen</translation>
    </message>
    <message>
        <source>Draw an arc
Arc</source>
        <translation>Zeichnet einen Bogen
Bogen</translation>
    </message>
    <message>
        <source>&amp;Line</source>
        <translation>&amp;Linie</translation>
    </message>
    <message>
        <source>Draw a line
Line</source>
        <translation>Zeichnet eine Linie
Linie</translation>
    </message>
    <message>
        <source>&amp;Oval</source>
        <translation>&amp;Ellipse</translation>
    </message>
    <message>
        <source>Draw an oval
Oval</source>
        <translation>Zeichnet eine Ellipse
Ellipse</translation>
    </message>
    <message>
        <source>&amp;Polygon</source>
        <translation>&amp;Polygon</translation>
    </message>
    <message>
        <source>Draw a polygon
Polygon</source>
        <translation>Zeichnet ein Polygon
Polygon</translation>
    </message>
    <message>
        <source>&amp;Rectangle</source>
        <translation>&amp;Rechteck</translation>
    </message>
    <message>
        <source>Draw a rectangle
Rectangle</source>
        <translation>Zeichnet ein Rechteck
Rechteck</translation>
    </message>
    <message>
        <source>&amp;Button</source>
        <translation>&amp;Schaltfläche</translation>
    </message>
    <message>
        <source>Draw a button
Button</source>
        <translation>Zeichnet eine Schaltfläche
Schaltfläche</translation>
    </message>
    <message>
        <source>&amp;Checkbox</source>
        <translation>&amp;Kontrollkästchen</translation>
    </message>
    <message>
        <source>Draw a check box
Checkbox</source>
        <translation>Zeichnet ein Kontrollkästchen
Kontrollkästchen</translation>
    </message>
    <message>
        <source>&amp;Dropdown Listbox</source>
        <translation>&amp;Dropdown-Listenfeld</translation>
    </message>
    <message>
        <source>Draw a drop-down list box
Dropdown Listbox</source>
        <translation>Zeichnet ein Dropdown-Listenfeld
Dropdown-Listenfeld</translation>
    </message>
    <message>
        <source>C&amp;ancel Insert Object	Esc</source>
        <translation>Objekt einfügen &amp;abbrechen	Esc</translation>
    </message>
    <message>
        <source>Stop drawing an object
Cancel Insert Object</source>
        <translation>Beendet das Zeichnen eines Objekts
Objekt einfügen abbrechen</translation>
    </message>
    <message>
        <source>Page &amp;Break</source>
        <translation>Seiten&amp;umbruch</translation>
    </message>
    <message>
        <source>Insert a page break
Page Break</source>
        <translation>Fügt einen Seitenumbruch ein
Seitenumbruch</translation>
    </message>
    <message>
        <source>&amp;Name...</source>
        <translation>&amp;Namen...</translation>
    </message>
    <message>
        <source>Define a name for a cell or range
Name</source>
        <translation>Legt einen Namen für eine Zelle oder einen Bereich fest
Namen</translation>
    </message>
    <message>
        <source>Format the selected cells
Format Cells</source>
        <translation>Formatiert die gewählten Zellen
Zellen formatieren</translation>
    </message>
    <message>
        <source>H&amp;eight...</source>
        <translation>&amp;Höhe...</translation>
    </message>
    <message>
        <source>Set the height of the selected rows
Row Height</source>
        <translation>Legt die Höhe der gewählten Zeilen fest
Zeilenhöhe</translation>
    </message>
    <message>
        <source>&amp;Default Height...</source>
        <translation>&amp;Standardhöhe...</translation>
    </message>
    <message>
        <source>Set the standard row height
Default Row Height</source>
        <translation>Legt die Standardzeilenhöhe fest
Standardhöhe</translation>
    </message>
    <message>
        <source>&amp;Hide</source>
        <translation>&amp;Ausblenden</translation>
    </message>
    <message>
        <source>Hide the selected rows
Hide Rows</source>
        <translation>Blendet die gewählten Zeilen aus
Zeilen ausblenden</translation>
    </message>
    <message>
        <source>&amp;Unhide</source>
        <translation>&amp;Einblenden</translation>
    </message>
    <message>
        <source>Show the selected rows again
Unhide Rows</source>
        <translation>Blendet die gewählten Zeilen wieder ein
Zeilen einblenden</translation>
    </message>
    <message>
        <source>&amp;Width...</source>
        <translation>&amp;Breite...</translation>
    </message>
    <message>
        <source>Set the width of the selected columns
Column Width</source>
        <translation>Legt die Breite der gewählten Spalten fest
Spaltenbreite</translation>
    </message>
    <message>
        <source>&amp;Default Width...</source>
        <translation>&amp;Standardbreite...</translation>
    </message>
    <message>
        <source>Set the standard column width
Default Column Width</source>
        <translation>Legt die Standardspaltenbreite fest
Standardbreite</translation>
    </message>
    <message>
        <source>&amp;AutoFit Selection</source>
        <translation>&amp;Optimale Breite</translation>
    </message>
    <message>
        <source>Fit the selected columns to their contents
AutoFit Selection</source>
        <translation>Passt die gewählten Spalten an ihren Inhalt an
Optimale Breite</translation>
    </message>
    <message>
        <source>Hide the selected columns
Hide Columns</source>
        <translation>Blendet die gewählten Spalten aus
Spalten ausblenden</translation>
    </message>
    <message>
        <source>Show the selected columns again
Unhide Columns</source>
        <translation>Blendet die gewählten Spalten wieder ein
Spalten einblenden</translation>
    </message>
    <message>
        <source>&amp;Properties...</source>
        <translation>&amp;Eigenschaften...</translation>
    </message>
    <message>
        <source>Change the properties of the sheet
Sheet Properties</source>
        <translation>Ändert die Eigenschaften des Blatts
Blatteigenschaften</translation>
    </message>
    <message>
        <source>P&amp;rotection</source>
        <translation>Blatt&amp;schutz</translation>
    </message>
    <message>
        <source>Protect the locked cells of the sheet
Protection</source>
        <translation>Schützt die gesperrten Zellen des Blatts
Blattschutz</translation>
    </message>
    <message>
        <source>Set Print &amp;Area</source>
        <translation>Druck&amp;bereich festlegen</translation>
    </message>
    <message>
        <source>Print the selected cells
Set Print Area</source>
        <translation>Druckt die gewählten Zellen
Druckbereich festlegen</translation>
    </message>
    <message>
        <source>Set Print &amp;Titles</source>
        <translation>Druck&amp;titel festlegen</translation>
    </message>
    <message>
        <source>Print the selected rows and columns on every page
Set Print Titles</source>
        <translation>Druckt die gewählten Zeilen und Spalten auf jeder Seite
Drucktitel festlegen</translation>
    </message>
    <message>
        <source>&amp;Freeze Panes</source>
        <translation>Fenster &amp;fixieren</translation>
    </message>
    <message>
        <source>Keep the rows above and the columns left of the cell in view
Freeze Panes</source>
        <translation>Hält die Zeilen oberhalb und die Spalten links der Zelle sichtbar
Fenster fixieren</translation>
    </message>
    <message>
        <source>&amp;Default Font...</source>
        <translation>&amp;Standardschrift...</translation>
    </message>
    <message>
        <source>Set the default font
Default Font</source>
        <translation>Legt die Standardschrift fest
Standardschrift</translation>
    </message>
    <message>
        <source>&amp;Object...</source>
        <translation>&amp;Objekt...</translation>
    </message>
    <message>
        <source>Format the selected objects
Format Object</source>
        <translation>Formatiert die gewählten Objekte
Objekt formatieren</translation>
    </message>
    <message>
        <source>&amp;Bring To Front</source>
        <translation>In den &amp;Vordergrund</translation>
    </message>
    <message>
        <source>Bring the selected objects to the front
Bring To Front</source>
        <translation>Bringt die gewählten Objekte in den Vordergrund
In den Vordergrund</translation>
    </message>
    <message>
        <source>&amp;Send to Back</source>
        <translation>In den &amp;Hintergrund</translation>
    </message>
    <message>
        <source>Send the selected objects to the back
Send to Back</source>
        <translation>Legt die gewählten Objekte in den Hintergrund
In den Hintergrund</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>Make the selection bold
Bold</source>
        <translation>Formatiert die Auswahl fett
Fett</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <source>Make the selection italic
Italic</source>
        <translation>Formatiert die Auswahl kursiv
Kursiv</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Unterstrichen</translation>
    </message>
    <message>
        <source>Underline the selection
Underline</source>
        <translation>Unterstreicht die Auswahl
Unterstrichen</translation>
    </message>
    <message>
        <source>Align Left</source>
        <translation>Linksbündig</translation>
    </message>
    <message>
        <source>Align the contents left
Align Left</source>
        <translation>Richtet den Inhalt links aus
Linksbündig</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Zentriert</translation>
    </message>
    <message>
        <source>Center the contents
Center</source>
        <translation>Zentriert den Inhalt
Zentriert</translation>
    </message>
    <message>
        <source>Align Right</source>
        <translation>Rechtsbündig</translation>
    </message>
    <message>
        <source>Align the contents right
Align Right</source>
        <translation>Richtet den Inhalt rechts aus
Rechtsbündig</translation>
    </message>
    <message>
        <source>Center Across Selection</source>
        <translation>Über Auswahl zentrieren</translation>
    </message>
    <message>
        <source>Center the contents across the selected cells
Center Across Selection</source>
        <translation>Zentriert den Inhalt über die gewählten Zellen
Über Auswahl zentrieren</translation>
    </message>
    <message>
        <source>Text Color</source>
        <translation>Schriftfarbe</translation>
    </message>
    <message>
        <source>Change the colour of the text
Text Color</source>
        <translation>Ändert die Farbe der Schrift
Schriftfarbe</translation>
    </message>
    <message>
        <source>Fixed and General</source>
        <translation>Fest und Standard</translation>
    </message>
    <message>
        <source>Choose a fixed or general number format
Fixed</source>
        <translation>Wählt ein festes oder das Standard-Zahlenformat
Fest</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>Währung</translation>
    </message>
    <message>
        <source>Choose a currency format
Currency</source>
        <translation>Wählt ein Währungsformat
Währung</translation>
    </message>
    <message>
        <source>Percent</source>
        <translation>Prozent</translation>
    </message>
    <message>
        <source>Choose a percent format
Percent</source>
        <translation>Wählt ein Prozentformat
Prozent</translation>
    </message>
    <message>
        <source>Fraction</source>
        <translation>Bruch</translation>
    </message>
    <message>
        <source>Choose a fraction format
Fraction</source>
        <translation>Wählt ein Bruchformat
Bruch</translation>
    </message>
    <message>
        <source>Date and Time</source>
        <translation>Datum und Uhrzeit</translation>
    </message>
    <message>
        <source>Choose a date or time format
Date and Time</source>
        <translation>Wählt ein Datums- oder Zeitformat
Datum und Uhrzeit</translation>
    </message>
    <message>
        <source>Cannot open %1.
%2</source>
        <translation>%1 kann nicht geöffnet werden.
%2</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Cannot save %1.
%2</source>
        <translation>%1 kann nicht gespeichert werden.
%2</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>There is no printer named %1.</source>
        <translation>Es gibt keinen Drucker namens %1.</translation>
    </message>
    <message>
        <source>Nothing could be printed.</source>
        <translation>Es konnte nichts gedruckt werden.</translation>
    </message>
    <message>
        <source>About Tabulon</source>
        <translation>Info über Tabulon</translation>
    </message>
    <message>
        <source>Tabulon Workbook Designer
Version 5.0.3</source>
        <translation>Tabulon Arbeitsmappen-Designer
Version 5.0.3</translation>
    </message>
    <message>
        <source>Copyright (C) Vela instruments. All rights reserved.</source>
        <translation>Copyright (C) Vela instruments. Alle Rechte vorbehalten.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>F&amp;ill</source>
        <translation>&amp;Ausfüllen</translation>
    </message>
    <message>
        <source>Cle&amp;ar</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Insert</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>&amp;Drawing and Forms</source>
        <translation>&amp;Zeichnen und Formulare</translation>
    </message>
    <message>
        <source>F&amp;ormat</source>
        <translation>F&amp;ormat</translation>
    </message>
    <message>
        <source>&amp;Row</source>
        <translation>&amp;Zeile</translation>
    </message>
    <message>
        <source>&amp;Column</source>
        <translation>&amp;Spalte</translation>
    </message>
    <message>
        <source>&amp;Sheet</source>
        <translation>&amp;Blatt</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>E&amp;xtras</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>&amp;Fenster</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Open this workbook</source>
        <translation>Öffnet diese Arbeitsmappe</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Formatting</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Drawing and Forms</source>
        <translation>Zeichnen und Formulare</translation>
    </message>
    <message>
        <source>&amp;Standard</source>
        <translation>&amp;Standard</translation>
    </message>
    <message>
        <source>Show or hide the standard tool bar</source>
        <translation>Zeigt oder verbirgt die Standard-Symbolleiste</translation>
    </message>
    <message>
        <source>Show or hide the formatting tool bar</source>
        <translation>Zeigt oder verbirgt die Format-Symbolleiste</translation>
    </message>
    <message>
        <source>Show or hide the drawing tool bar</source>
        <translation>Zeigt oder verbirgt die Zeichnen-Symbolleiste</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>&amp;Statusleiste</translation>
    </message>
    <message>
        <source>Show or hide the status bar</source>
        <translation>Zeigt oder verbirgt die Statusleiste</translation>
    </message>
    <message>
        <source>&amp;Insert...</source>
        <translation>&amp;Zellen einfügen...</translation>
    </message>
    <message>
        <source>Insert cells
Insert</source>
        <translation>Fügt Zellen ein
Einfügen</translation>
    </message>
    <message>
        <source>Delete cells
Delete</source>
        <translation>Löscht Zellen
Löschen</translation>
    </message>
    <message>
        <source>Clear Co&amp;ntents</source>
        <translation>&amp;Inhalte löschen</translation>
    </message>
    <message>
        <source>&amp;Format Cells...</source>
        <translation>Zellen &amp;formatieren...</translation>
    </message>
    <message>
        <source>&amp;Insert Rows</source>
        <translation>Zeilen &amp;einfügen</translation>
    </message>
    <message>
        <source>&amp;Delete Rows</source>
        <translation>Zeilen &amp;löschen</translation>
    </message>
    <message>
        <source>Delete the selected rows
Delete Rows</source>
        <translation>Löscht die gewählten Zeilen
Zeilen löschen</translation>
    </message>
    <message>
        <source>&amp;Insert Columns</source>
        <translation>Spalten &amp;einfügen</translation>
    </message>
    <message>
        <source>&amp;Delete Columns</source>
        <translation>Spalten &amp;löschen</translation>
    </message>
    <message>
        <source>Delete the selected columns
Delete Columns</source>
        <translation>Löscht die gewählten Spalten
Spalten löschen</translation>
    </message>
    <message>
        <source>&amp;Format Object...</source>
        <translation>Objekt &amp;formatieren...</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Schriftart</translation>
    </message>
    <message>
        <source>Font Size</source>
        <translation>Schriftgrad</translation>
    </message>
</context>
<context>
    <name>vela::designer::CTBLXView</name>
    <message>
        <source>The document is gone.</source>
        <translation>Das Dokument ist nicht mehr da.</translation>
    </message>
</context>
</TS>
