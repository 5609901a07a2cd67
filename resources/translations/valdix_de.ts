<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>CliSummary</name>
    <message>
        <source>Detector file: </source>
        <translation>Detektordatei: </translation>
    </message>
    <message>
        <source>Drift, AU/h= </source>
        <translation>Drift, AU/h= </translation>
    </message>
    <message>
        <source>Noise, AU= </source>
        <translation>Rauschen, AU= </translation>
    </message>
    <message>
        <source>Chromatogramms used: </source>
        <translation>Verwendete Chromatogramme: </translation>
    </message>
    <message>
        <source>System suitability (USP &lt;621&gt;, Ph. Eur. 2.2.46): </source>
        <translation>Systemeignung (USP &lt;621&gt;, Ph. Eur. 2.2.46): </translation>
    </message>
    <message>
        <source>; every figure with --json</source>
        <translation>; alle Werte mit --json</translation>
    </message>
    <message>
        <source>Nothing to report: no detector record and fewer than two usable chromatograms.</source>
        <translation>Nichts zu berichten: keine Detektoraufzeichnung und weniger als zwei verwendbare Chromatogramme.</translation>
    </message>
    <message>
        <source>Warning: flat record, one value for %1 min (%2 scans) from %3 min; drift and noise are understated there</source>
        <translation>Warnung: flache Aufzeichnung, ein Wert über %1 min (%2 Scans) ab %3 min; Drift und Rauschen sind dort zu niedrig ausgewiesen</translation>
    </message>
</context>
<context>
    <name>HistoryDetails</name>
    <message>
        <source>Recorded</source>
        <translation>Erfasst</translation>
    </message>
    <message>
        <source> (local UTC</source>
        <translation> (Ortszeit UTC</translation>
    </message>
    <message>
        <source>By</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>%1 on %2</source>
        <translation>%1 auf %2</translation>
    </message>
    <message>
        <source>Serial no.</source>
        <translation>Serien-Nr.</translation>
    </message>
    <message>
        <source>Verdicts</source>
        <translation>Bewertungen</translation>
    </message>
    <message>
        <source>Drift, AU/h</source>
        <translation>Drift, AU/h</translation>
    </message>
    <message>
        <source>Noise, AU</source>
        <translation>Rauschen, AU</translation>
    </message>
    <message>
        <source>RSD time, %</source>
        <translation>RSD Zeit, %</translation>
    </message>
    <message>
        <source>RSD area, %</source>
        <translation>RSD Fläche, %</translation>
    </message>
    <message>
        <source>not computed</source>
        <translation>nicht berechnet</translation>
    </message>
    <message>
        <source>limit</source>
        <translation>Grenze</translation>
    </message>
    <message>
        <source>Peaks</source>
        <translation>Peaks</translation>
    </message>
    <message>
        <source>t, min</source>
        <translation>t, min</translation>
    </message>
    <message>
        <source>RSD t, %</source>
        <translation>RSD t, %</translation>
    </message>
    <message>
        <source>S, AU*ul</source>
        <translation>S, AU*µl</translation>
    </message>
    <message>
        <source>RSD S, %</source>
        <translation>RSD S, %</translation>
    </message>
    <message>
        <source>Input files</source>
        <translation>Eingabedateien</translation>
    </message>
    <message>
        <source>detector record</source>
        <translation>Detektoraufzeichnung</translation>
    </message>
    <message>
        <source>vial %1</source>
        <translation>Vial %1</translation>
    </message>
    <message>
        <source>, status %1</source>
        <translation>, Status %1</translation>
    </message>
    <message>
        <source>, %1 bytes, SHA-256 %2</source>
        <translation>, %1 Byte, SHA-256 %2</translation>
    </message>
    <message>
        <source>, could not be read</source>
        <translation>, konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Reports saved</source>
        <translation>Gespeicherte Berichte</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>Suitability</source>
        <translation>Systemeignung</translation>
    </message>
    <message>
        <source>Peak</source>
        <translation>Peak</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Sign...</source>
        <translation>Signieren...</translation>
    </message>
    <message>
        <source>Sign a saved report...</source>
        <translation>Gespeicherten Bericht signieren...</translation>
    </message>
    <message>
        <source>Sign a saved report</source>
        <translation>Gespeicherten Bericht signieren</translation>
    </message>
    <message>
        <source>PDF reports (*.pdf)</source>
        <translation>PDF-Berichte (*.pdf)</translation>
    </message>
    <message>
        <source>No report can be signed: the history cannot be opened.
%1</source>
        <translation>Kein Bericht kann signiert werden: die Historie lässt sich nicht öffnen.
%1</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>THistory</name>
    <message>
        <source>RSD of retention time, %</source>
        <translation>RSD der Retentionszeit, %</translation>
    </message>
    <message>
        <source>RSD of area, %</source>
        <translation>RSD der Fläche, %</translation>
    </message>
    <message>
        <source>Plate number N</source>
        <translation>Bodenzahl N</translation>
    </message>
    <message>
        <source>Symmetry factor As</source>
        <translation>Symmetriefaktor As</translation>
    </message>
    <message>
        <source>Resolution Rs</source>
        <translation>Auflösung Rs</translation>
    </message>
    <message>
        <source>Signal-to-noise ratio S/N</source>
        <translation>Signal-Rausch-Verhältnis S/N</translation>
    </message>
</context>
<context>
    <name>TMain</name>
    <message>
        <source>Metrological calculations</source>
        <translation>Metrologische Berechnungen</translation>
    </message>
    <message>
        <source>Chromatograph Serial #:</source>
        <translation>Seriennummer:</translation>
    </message>
    <message>
        <source>Calculation of peak areas and retention times</source>
        <translation>Berechnung von Peakflächen und Retentionszeiten</translation>
    </message>
    <message>
        <source>SUPERHINT</source>
        <translation>SUPERHINT</translation>
    </message>
    <message>
        <source>Chromatogramms used:</source>
        <translation>Chromatogramme:</translation>
    </message>
    <message>
        <source>Noise and drift of detector</source>
        <translation>Rauschen und Drift des Detektors</translation>
    </message>
    <message>
        <source>Noise, AU=</source>
        <translation>Rauschen, AU=</translation>
    </message>
    <message>
        <source>Status:</source>
        <translation>Status:</translation>
    </message>
    <message>
        <source>Drift, AU/h=</source>
        <translation>Drift, AU/h=</translation>
    </message>
</context>
<context>
    <name>valdix::ChromPlot</name>
    <message>
        <source>Vial %1 is below -1: the calculation uses no peaks of this record.</source>
        <translation>Vial %1 ist kleiner als -1: Die Berechnung verwendet keine Peaks dieser Aufzeichnung.</translation>
    </message>
    <message>
        <source>The file is in neither chromatogram format.</source>
        <translation>Die Datei hat keines der beiden Chromatogrammformate.</translation>
    </message>
    <message>
        <source>The file did not load.</source>
        <translation>Die Datei wurde nicht geladen.</translation>
    </message>
    <message>
        <source>min</source>
        <translation>min</translation>
    </message>
    <message>
        <source>scan</source>
        <translation>Scan</translation>
    </message>
    <message>
        <source>AU</source>
        <translation>AU</translation>
    </message>
    <message>
        <source>No signal to show.</source>
        <translation>Kein Signal anzuzeigen.</translation>
    </message>
    <message>
        <source>level</source>
        <translation>Schwelle</translation>
    </message>
</context>
<context>
    <name>valdix::HistoryLink</name>
    <message>
        <source>The run is not in the history: it was not recorded.
%1</source>
        <translation>Der Lauf ist nicht in der Historie: er wurde nicht aufgezeichnet.
%1</translation>
    </message>
    <message>
        <source>The saved report is not in the history: it was not recorded.
%1</source>
        <translation>Der gespeicherte Bericht ist nicht in der Historie: er wurde nicht aufgezeichnet.
%1</translation>
    </message>
    <message>
        <source>The history cannot be opened.
%1</source>
        <translation>Die Historie lässt sich nicht öffnen.
%1</translation>
    </message>
</context>
<context>
    <name>valdix::HistoryRunsModel</name>
    <message>
        <source>Recorded</source>
        <translation>Erfasst</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>Drift, AU/h</source>
        <translation>Drift, AU/h</translation>
    </message>
    <message>
        <source>Noise, AU</source>
        <translation>Rauschen, AU</translation>
    </message>
    <message>
        <source>RSD of retention time, %</source>
        <translation>RSD der Retentionszeit, %</translation>
    </message>
    <message>
        <source>RSD of area, %</source>
        <translation>RSD der Fläche, %</translation>
    </message>
    <message>
        <source>Reports</source>
        <translation>Berichte</translation>
    </message>
</context>
<context>
    <name>valdix::ReportExport</name>
    <message>
        <source>The report has no page to print or save</source>
        <translation>Der Bericht hat keine Seite zum Drucken oder Speichern</translation>
    </message>
    <message>
        <source>The PDF document could not be started</source>
        <translation>Das PDF-Dokument konnte nicht begonnen werden</translation>
    </message>
    <message>
        <source>The PDF document could not be completed</source>
        <translation>Das PDF-Dokument konnte nicht abgeschlossen werden</translation>
    </message>
    <message>
        <source>The PDF document could not be written</source>
        <translation>Das PDF-Dokument konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <source>The PDF document&apos;s dates could not be made to agree</source>
        <translation>Die Datumsangaben des PDF-Dokuments konnten nicht in Übereinstimmung gebracht werden</translation>
    </message>
    <message>
        <source>No printer is installed</source>
        <translation>Es ist kein Drucker installiert</translation>
    </message>
    <message>
        <source>Printer &apos;%1&apos; is not available</source>
        <translation>Drucker „%1“ ist nicht verfügbar</translation>
    </message>
    <message>
        <source>Printing on &apos;%1&apos; could not be started</source>
        <translation>Der Druck auf „%1“ konnte nicht gestartet werden</translation>
    </message>
    <message>
        <source>Printing on &apos;%1&apos; failed</source>
        <translation>Der Druck auf „%1“ ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>The PDF document information could not be written: %1</source>
        <translation>Die Dokumentinformationen des PDF ließen sich nicht schreiben: %1</translation>
    </message>
    <message>
        <source>A new page could not be started</source>
        <translation>Eine neue Seite ließ sich nicht beginnen</translation>
    </message>
</context>
<context>
    <name>valdix::SignDialog</name>
    <message>
        <source>The report %1 cannot be read.</source>
        <translation>Der Bericht %1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>File: %1</source>
        <translation>Datei: %1</translation>
    </message>
    <message>
        <source>Serial number %1, run #%2 of %3</source>
        <translation>Seriennummer %1, Lauf Nr. %2 vom %3</translation>
    </message>
    <message>
        <source>Verdicts: a limit was exceeded</source>
        <translation>Bewertung: ein Grenzwert wurde überschritten</translation>
    </message>
    <message>
        <source>Verdicts: every judged figure within its limit</source>
        <translation>Bewertung: alle bewerteten Werte innerhalb ihrer Grenzen</translation>
    </message>
    <message>
        <source>No run of the history saved this report.</source>
        <translation>Kein Lauf der Historie hat diesen Bericht gespeichert.</translation>
    </message>
    <message>
        <source>Not signed yet.</source>
        <translation>Noch nicht signiert.</translation>
    </message>
    <message>
        <source>intact</source>
        <translation>unversehrt</translation>
    </message>
    <message>
        <source>Problem: %1</source>
        <translation>Problem: %1</translation>
    </message>
    <message>
        <source>Sign the report</source>
        <translation>Bericht signieren</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>Certificate file</source>
        <translation>Zertifikatsdatei</translation>
    </message>
    <message>
        <source>PKCS#12 files (*.p12 *.pfx)</source>
        <translation>PKCS#12-Dateien (*.p12 *.pfx)</translation>
    </message>
    <message>
        <source>Certificate file:</source>
        <translation>Zertifikatsdatei:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>Meaning:</source>
        <translation>Bedeutung:</translation>
    </message>
    <message>
        <source>Sign</source>
        <translation>Signieren</translation>
    </message>
    <message>
        <source>The report %1 cannot be read</source>
        <translation>Der Bericht %1 kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>The certificate file %1 cannot be read</source>
        <translation>Die Zertifikatsdatei %1 kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>The report was signed, but the signing was not recorded in the history: %1</source>
        <translation>Der Bericht wurde signiert, die Signatur aber nicht in die Historie eingetragen: %1</translation>
    </message>
    <message>
        <source>Run %1</source>
        <translation>Lauf %1</translation>
    </message>
    <message>
        <source>Unsigned report SHA-256 %1</source>
        <translation>SHA-256 des unsignierten Berichts: %1</translation>
    </message>
    <message>
        <source>%1. %2 %3, %4</source>
        <translation>%1. %2 %3, %4</translation>
    </message>
    <message>
        <source>Signed by</source>
        <translation>Signiert von</translation>
    </message>
    <message>
        <source>   subject %1</source>
        <translation>   Inhaber %1</translation>
    </message>
    <message>
        <source>   certificate SHA-256 %1</source>
        <translation>   SHA-256 des Zertifikats %1</translation>
    </message>
    <message>
        <source>   %1; %2</source>
        <translation>   %1; %2</translation>
    </message>
    <message>
        <source>NOT INTACT: %1</source>
        <translation>NICHT UNVERSEHRT: %1</translation>
    </message>
    <message>
        <source>chains to a trust anchor</source>
        <translation>Zertifikatskette führt zu einem Vertrauensanker</translation>
    </message>
    <message>
        <source>   recorded as %1</source>
        <translation>   erfasst als %1</translation>
    </message>
    <message>
        <source>Every signature is intact and trusted.</source>
        <translation>Alle Signaturen sind unversehrt und vertrauenswürdig.</translation>
    </message>
</context>
<context>
    <name>valdix::TAboutBox</name>
    <message>
        <source>Language: %1</source>
        <translation>Sprache: %1</translation>
    </message>
</context>
<context>
    <name>valdix::TChromView</name>
    <message>
        <source>Chromatogram - %1</source>
        <translation>Chromatogramm – %1</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Show the whole record</source>
        <translation>Die ganze Aufzeichnung zeigen</translation>
    </message>
    <message>
        <source>Wheel: zoom time · Ctrl+wheel: zoom AU · drag: pan · double-click: all</source>
        <translation>Mausrad: Zeit zoomen · Strg+Mausrad: AU zoomen · Ziehen: verschieben · Doppelklick: alles</translation>
    </message>
    <message>
        <source>%1 min   %2 AU</source>
        <translation>%1 min   %2 AU</translation>
    </message>
    <message>
        <source>Detector record</source>
        <translation>Detektoraufzeichnung</translation>
    </message>
    <message>
        <source>Wavelength %1 nm (channel %2)</source>
        <translation>Wellenlänge %1 nm (Kanal %2)</translation>
    </message>
    <message>
        <source>%1 scans, one every %2 s</source>
        <translation>%1 Scans, alle %2 s einer</translation>
    </message>
    <message>
        <source>Level %1 AU (%2 units), minimal width %3 scans</source>
        <translation>Schwelle %1 AU (%2 Einheiten), minimale Breite %3 Scans</translation>
    </message>
    <message>
        <source>%1 peaks found; %2 of %3 selected</source>
        <translation>%1 Peaks gefunden; %2 von %3 ausgewählt</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>Time, min</source>
        <translation>Zeit, min</translation>
    </message>
    <message>
        <source>Area, AU·µl</source>
        <translation>Fläche, AU·µl</translation>
    </message>
    <message>
        <source>Height, AU</source>
        <translation>Höhe, AU</translation>
    </message>
    <message>
        <source>Shaded: the area, the signal integrated from zero. Blue: selected, numbered as in the results grid. Orange: among the %1 highest but not above the minimal area. Grey: not used. Dashed: the level.</source>
        <translation>Schattiert: die Fläche, das von null an integrierte Signal. Blau: ausgewählt, nummeriert wie in der Ergebnistabelle. Orange: unter den %1 höchsten, aber nicht über der Mindestfläche. Grau: nicht verwendet. Gestrichelt: die Schwelle.</translation>
    </message>
    <message>
        <source>Detector evidence</source>
        <translation>Detektornachweis</translation>
    </message>
    <message>
        <source>Too few samples after the measure start for a line fit.</source>
        <translation>Nach dem Messbeginn zu wenige Messpunkte für eine Geradenanpassung.</translation>
    </message>
    <message>
        <source>Fit from %1 min over %2 scans (%3 min)</source>
        <translation>Anpassung ab %1 min über %2 Scans (%3 min)</translation>
    </message>
    <message>
        <source>Drift (slope × %1): %2 AU/h</source>
        <translation>Drift (Steigung × %1): %2 AU/h</translation>
    </message>
    <message>
        <source>judged</source>
        <translation>bewertet</translation>
    </message>
    <message>
        <source>Noise, all × %1</source>
        <translation>Rauschen, alle × %1</translation>
    </message>
    <message>
        <source>4 × residual SD</source>
        <translation>4 × Residuen-SD</translation>
    </message>
    <message>
        <source>6 × residual SD</source>
        <translation>6 × Residuen-SD</translation>
    </message>
    <message>
        <source>RMS of residuals</source>
        <translation>RMS der Residuen</translation>
    </message>
    <message>
        <source>peak-to-peak, mean of %1 × %2 min (ASTM E685 style)</source>
        <translation>Spitze-Spitze, Mittel aus %1 × %2 min (nach ASTM E685)</translation>
    </message>
    <message>
        <source>Residual SD before scaling: %1 AU</source>
        <translation>Residuen-SD vor der Skalierung: %1 AU</translation>
    </message>
    <message>
        <source>Red: the fitted line over the measured window (dotted edges). Pink band: the line ± %1 residual SD, before scaling.</source>
        <translation>Rot: die angepasste Gerade über das Messfenster (gepunktete Ränder). Rosa Band: die Gerade ± %1 Residuen-SD, vor der Skalierung.</translation>
    </message>
    <message>
        <source>Recording %1 min</source>
        <translation>Aufzeichnung %1 min</translation>
    </message>
    <message>
        <source>Shorter than one hour, the span over which drift is conventionally defined.</source>
        <translation>Kürzer als eine Stunde, die Spanne, über die die Drift üblicherweise definiert ist.</translation>
    </message>
    <message>
        <source>Peak table of the file (not used for any figure)</source>
        <translation>Peaktabelle der Datei (für keine Kenngröße verwendet)</translation>
    </message>
    <message>
        <source>t, min</source>
        <translation>t, min</translation>
    </message>
    <message>
        <source>Area (file units)</source>
        <translation>Fläche (Einheiten der Datei)</translation>
    </message>
    <message>
        <source>Flat record: the signal stays at one value for %1 min (%2 scans) from %3 min. A working detector&apos;s noise moves the signal well within %4 min; over this stretch drift and noise are understated.</source>
        <translation>Flache Aufzeichnung: das Signal bleibt %1 min (%2 Scans) ab %3 min auf einem Wert. Das Rauschen eines arbeitenden Detektors bewegt das Signal deutlich innerhalb von %4 min; über diese Strecke sind Drift und Rauschen zu niedrig ausgewiesen.</translation>
    </message>
</context>
<context>
    <name>valdix::TDescriptionDialog</name>
    <message>
        <source>Flow rate, µl/min</source>
        <translation>Flussrate, µl/min</translation>
    </message>
    <message>
        <source>Wavelength, nm</source>
        <translation>Wellenlänge, nm</translation>
    </message>
    <message>
        <source>Sample volume, µl</source>
        <translation>Probenvolumen, µl</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Bediener</translation>
    </message>
    <message>
        <source>Sample name</source>
        <translation>Probenname</translation>
    </message>
    <message>
        <source>Eluent A</source>
        <translation>Eluent A</translation>
    </message>
    <message>
        <source>Eluent B</source>
        <translation>Eluent B</translation>
    </message>
    <message>
        <source>Column number</source>
        <translation>Säulennummer</translation>
    </message>
    <message>
        <source>Column description</source>
        <translation>Säulenbeschreibung</translation>
    </message>
    <message>
        <source>Temperature, °C</source>
        <translation>Temperatur, °C</translation>
    </message>
    <message>
        <source>Pressure, MPa</source>
        <translation>Druck, MPa</translation>
    </message>
    <message>
        <source>Measurement time, s</source>
        <translation>Messzeit, s</translation>
    </message>
    <message>
        <source>Two beams (0/1)</source>
        <translation>Zweistrahlbetrieb (0/1)</translation>
    </message>
    <message>
        <source>Lower cell (0/1)</source>
        <translation>Untere Küvette (0/1)</translation>
    </message>
    <message>
        <source>Normal linearity (0/1)</source>
        <translation>Normale Linearität (0/1)</translation>
    </message>
    <message>
        <source>Gradient (volume:%B:flow; ...)</source>
        <translation>Gradient (Volumen:%B:Fluss; ...)</translation>
    </message>
    <message>
        <source>Signal factor, AU per file unit</source>
        <translation>Signalfaktor, AU je Einheit der Datei</translation>
    </message>
    <message>
        <source>Run description</source>
        <translation>Laufbeschreibung</translation>
    </message>
    <message>
        <source>The data file does not carry all of the run&apos;s description. Enter what it lacks; values read from the file are shown and cannot be changed. Entered values are marked with * in the report.</source>
        <translation>Die Datendatei enthält nicht die ganze Laufbeschreibung. Geben Sie ein, was fehlt; aus der Datei gelesene Werte werden angezeigt und können nicht geändert werden. Eingegebene Werte sind im Bericht mit * markiert.</translation>
    </message>
    <message>
        <source>Read from the data file</source>
        <translation>Aus der Datendatei gelesen</translation>
    </message>
</context>
<context>
    <name>valdix::THistory</name>
    <message>
        <source>Export CSV...</source>
        <translation>CSV exportieren...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>History of %1</source>
        <translation>Historie von %1</translation>
    </message>
    <message>
        <source>(no serial number)</source>
        <translation>(ohne Seriennummer)</translation>
    </message>
    <message>
        <source>%1 runs recorded, %2 with a failed figure; %3</source>
        <translation>%1 Läufe erfasst, %2 mit einem nicht bestandenen Wert; %3</translation>
    </message>
    <message>
        <source>The recorded contents of this run cannot be read.</source>
        <translation>Der erfasste Inhalt dieses Laufs kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Export the history</source>
        <translation>Historie exportieren</translation>
    </message>
    <message>
        <source>Drift, AU/h</source>
        <translation>Drift, AU/h</translation>
    </message>
    <message>
        <source>Noise, AU</source>
        <translation>Rauschen, AU</translation>
    </message>
    <message>
        <source>Combined RSD of retention time, %</source>
        <translation>Gesamt-RSD der Retentionszeit, %</translation>
    </message>
    <message>
        <source>Combined RSD of area, %</source>
        <translation>Gesamt-RSD der Fläche, %</translation>
    </message>
    <message>
        <source>Combined</source>
        <translation>Gesamt</translation>
    </message>
    <message>
        <source>Per peak</source>
        <translation>Je Peak</translation>
    </message>
    <message>
        <source>All dates</source>
        <translation>Alle Daten</translation>
    </message>
    <message>
        <source>Time axis</source>
        <translation>Zeitachse</translation>
    </message>
    <message>
        <source>Run number axis</source>
        <translation>Achse der Laufnummern</translation>
    </message>
    <message>
        <source>Peak %1</source>
        <translation>Peak %1</translation>
    </message>
    <message>
        <source>Export chart...</source>
        <translation>Diagramm exportieren...</translation>
    </message>
    <message>
        <source>Print trend report...</source>
        <translation>Trendbericht drucken...</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>to</source>
        <translation>bis</translation>
    </message>
    <message>
        <source>Reading the history at %1...</source>
        <translation>Historie wird gelesen: %1...</translation>
    </message>
    <message>
        <source>Reading the runs...</source>
        <translation>Läufe werden gelesen...</translation>
    </message>
    <message>
        <source>Shown when this tab is opened</source>
        <translation>Wird beim Öffnen dieser Registerkarte angezeigt</translation>
    </message>
    <message>
        <source>No runs are recorded: %1</source>
        <translation>Keine Läufe aufgezeichnet: %1</translation>
    </message>
    <message>
        <source>No recorded runs</source>
        <translation>Keine aufgezeichneten Läufe</translation>
    </message>
    <message>
        <source>No recorded runs in this range</source>
        <translation>Keine aufgezeichneten Läufe in diesem Zeitraum</translation>
    </message>
    <message>
        <source>Not recorded for these runs</source>
        <translation>Für diese Läufe nicht aufgezeichnet</translation>
    </message>
    <message>
        <source>Reading the run...</source>
        <translation>Lauf wird gelesen...</translation>
    </message>
    <message>
        <source>History %1 %2</source>
        <translation>Historie %1 %2</translation>
    </message>
    <message>
        <source>CSV for a spreadsheet of the regional settings (&quot;;&quot; and &quot;%1&quot;)|*.csv</source>
        <translation>CSV für eine Tabellenkalkulation mit den Regionaleinstellungen (&quot;;&quot; und &quot;%1&quot;)|*.csv</translation>
    </message>
    <message>
        <source>CSV for programs (&quot;,&quot; and &quot;.&quot;)|*.csv</source>
        <translation>CSV für Programme (&quot;,&quot; und &quot;.&quot;)|*.csv</translation>
    </message>
    <message>
        <source>The history of %1 was exported to
%2</source>
        <translation>Die Historie von %1 wurde exportiert nach
%2</translation>
    </message>
    <message>
        <source>Export the chart &quot;%1&quot;</source>
        <translation>Diagramm „%1“ exportieren</translation>
    </message>
    <message>
        <source>PNG image|*.png|PDF document|*.pdf</source>
        <translation>PNG-Bild|*.png|PDF-Dokument|*.pdf</translation>
    </message>
    <message>
        <source>Runs recorded from %1 to %2; printed %3</source>
        <translation>Läufe aufgezeichnet von %1 bis %2; gedruckt %3</translation>
    </message>
</context>
<context>
    <name>valdix::TMain</name>
    <message>
        <source>Nothing to calculate: select the files first.</source>
        <translation>Nichts zu berechnen: Wählen Sie zuerst die Dateien aus.</translation>
    </message>
    <message>
        <source>1 file removed from the list.</source>
        <translation>1 Datei aus der Liste entfernt.</translation>
    </message>
    <message>
        <source>%1 files removed from the list.</source>
        <translation>%1 Dateien aus der Liste entfernt.</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Show chromatogram</source>
        <translation>Chromatogramm zeigen</translation>
    </message>
    <message>
        <source>Blank run for the system suitability</source>
        <translation>Blindprobe für die Systemeignung</translation>
    </message>
    <message>
        <source>History of this serial number...</source>
        <translation>Historie dieser Seriennummer...</translation>
    </message>
    <message>
        <source>Blank run: </source>
        <translation>Blindprobe: </translation>
    </message>
    <message>
        <source>System suitability...</source>
        <translation>Systemeignung...</translation>
    </message>
    <message>
        <source>No verdict: the first chromatogram used, %1, has no complete run description (operator, eluents, column number). List a described chromatogram first.</source>
        <translation>Kein Urteil: Das erste verwendete Chromatogramm, %1, hat keine vollständige Laufbeschreibung (Bediener, Eluenten, Säulennummer). Stellen Sie ein beschriebenes Chromatogramm an den Anfang der Liste.</translation>
    </message>
    <message>
        <source>Calculating: file %1 of %2
%3</source>
        <translation>Berechnung: Datei %1 von %2
%3</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>There is no report page to show</source>
        <translation>Es gibt keine Berichtsseite anzuzeigen</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>not a local file</source>
        <translation>keine lokale Datei</translation>
    </message>
    <message>
        <source>not a file</source>
        <translation>keine Datei</translation>
    </message>
    <message>
        <source>no such file</source>
        <translation>Datei nicht vorhanden</translation>
    </message>
    <message>
        <source>These files were not added to the list:</source>
        <translation>Diese Dateien wurden nicht in die Liste aufgenommen:</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>AIA/ANDI chromatograms</source>
        <translation>AIA/ANDI-Chromatogramme</translation>
    </message>
    <message>
        <source>Detector zero-signal record</source>
        <translation>Nullsignal-Aufzeichnung des Detektors</translation>
    </message>
    <message>
        <source>Export as AIA/ANDI file...</source>
        <translation>Als AIA/ANDI-Datei exportieren...</translation>
    </message>
    <message>
        <source>Run description...</source>
        <translation>Laufbeschreibung...</translation>
    </message>
    <message>
        <source>Export as AIA/ANDI file</source>
        <translation>Als AIA/ANDI-Datei exportieren</translation>
    </message>
    <message>
        <source>Flat detector record: %1 has one value for %2 min (%3 scans) from %4 min; its drift and noise are understated there.</source>
        <translation>Flache Detektoraufzeichnung: %1 hat einen Wert über %2 min (%3 Scans) ab %4 min; Drift und Rauschen sind dort zu niedrig ausgewiesen.</translation>
    </message>
</context>
<context>
    <name>valdix::TPreview</name>
    <message>
        <source>Report saved to %1</source>
        <translation>Bericht gespeichert unter %1</translation>
    </message>
    <message>
        <source>Print preview</source>
        <translation>Druckvorschau</translation>
    </message>
    <message>
        <source>No printer is installed</source>
        <translation>Es ist kein Drucker installiert</translation>
    </message>
    <message>
        <source>No printer is selected</source>
        <translation>Es ist kein Drucker ausgewählt</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>valdix::TSuitability</name>
    <message>
        <source>System suitability</source>
        <translation>Systemeignung</translation>
    </message>
    <message>
        <source>No figures: calculate first.</source>
        <translation>Keine Werte: Zuerst berechnen.</translation>
    </message>
    <message>
        <source>No figures: %1.</source>
        <translation>Keine Werte: %1.</translation>
    </message>
    <message>
        <source>%1 injections. Height above the %2; widths by linear interpolation.</source>
        <translation>%1 Injektionen. Höhe über der %2; Breiten durch lineare Interpolation.</translation>
    </message>
    <message>
        <source>Noise h: %1</source>
        <translation>Rauschen h: %1</translation>
    </message>
    <message>
        <source>Requirements: %1</source>
        <translation>Anforderungen: %1</translation>
    </message>
    <message>
        <source>Vial</source>
        <translation>Vial</translation>
    </message>
    <message>
        <source>tR, min</source>
        <translation>tR, min</translation>
    </message>
    <message>
        <source>Area, AU*ul</source>
        <translation>Fläche, AU*µl</translation>
    </message>
    <message>
        <source>H, AU</source>
        <translation>H, AU</translation>
    </message>
    <message>
        <source>W1/2, min</source>
        <translation>W1/2, min</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>As</source>
        <translation>As</translation>
    </message>
    <message>
        <source>Rs</source>
        <translation>Rs</translation>
    </message>
    <message>
        <source>S/N</source>
        <translation>S/N</translation>
    </message>
    <message>
        <source>h, AU</source>
        <translation>h, AU</translation>
    </message>
    <message>
        <source>h from</source>
        <translation>h aus</translation>
    </message>
    <message>
        <source> (window cut)</source>
        <translation> (Fenster gekürzt)</translation>
    </message>
    <message>
        <source>Mean</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>RSD, %</source>
        <translation>RSD, %</translation>
    </message>
    <message>
        <source>RSDmax, %</source>
        <translation>RSDmax, %</translation>
    </message>
    <message>
        <source>Peak %1</source>
        <translation>Peak %1</translation>
    </message>
    <message>
        <source>Detector: %1</source>
        <translation>Detektor: %1</translation>
    </message>
    <message>
        <source>blank</source>
        <translation>Blindprobe</translation>
    </message>
    <message>
        <source>same chromatogram</source>
        <translation>dasselbe Chromatogramm</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>not determined for this or the next peak</source>
        <translation>für diesen oder den nächsten Peak nicht bestimmt</translation>
    </message>
</context>
<context>
    <name>valdix::TrendChart</name>
    <message>
        <source>value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>nicht bestanden</translation>
    </message>
    <message>
        <source>limit</source>
        <translation>Grenze</translation>
    </message>
    <message>
        <source>mean</source>
        <translation>Mittelwert</translation>
    </message>
    <message>
        <source>±2 SD</source>
        <translation>±2 SD</translation>
    </message>
    <message>
        <source>±3 SD</source>
        <translation>±3 SD</translation>
    </message>
    <message>
        <source>Run %1</source>
        <translation>Lauf %1</translation>
    </message>
    <message>
        <source>not computed</source>
        <translation>nicht berechnet</translation>
    </message>
    <message>
        <source>limit %1</source>
        <translation>Grenze %1</translation>
    </message>
    <message>
        <source>lower limit %1</source>
        <translation>untere Grenze %1</translation>
    </message>
    <message>
        <source>No recorded runs in this range</source>
        <translation>Keine aufgezeichneten Läufe in diesem Zeitraum</translation>
    </message>
    <message>
        <source>Export this chart...</source>
        <translation>Dieses Diagramm exportieren...</translation>
    </message>
</context>
</TS>
