<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>TAboutBox</name>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TMain</name>
    <message>
        <source>Metrological calculations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chromatograph Serial #:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculation of peak areas and retention times</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SUPERHINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chromatogramms used:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Noise and drift of detector</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Noise, AU=</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drift, AU/h=</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>valdix::ChromPlot</name>
    <message>
        <source>Vial %1 is below -1: the calculation uses no peaks of this record.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is in neither chromatogram format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file did not load.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>scan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AU</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No signal to show.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>level</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>valdix::HistoryLink</name>
    <message>
        <source>The run was not recorded in the history.
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The saved report was not recorded in the history.
%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>valdix::HistoryRunsModel</name>
    <message>
        <source>Recorded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drift, AU/h</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Noise, AU</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RSD of retention time, %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RSD of area, %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reports</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>valdix::ReportExport</name>
    <message>
        <source>The report has no page to print or save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PDF document could not be started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PDF document could not be completed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PDF document could not be written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PDF document&apos;s dates could not be made to agree</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No printer is installed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Printer &apos;%1&apos; is not available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Printing on &apos;%1&apos; could not be started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Printing on &apos;%1&apos; failed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>valdix::TChromView</name>
    <message>
        <source>Chromatogram - %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the whole record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wheel: zoom time · Ctrl+wheel: zoom AU · drag: pan · double-click: all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 min   %2 AU</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detector record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wavelength %1 nm (channel %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 scans, one every %2 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level %1 AU (%2 units), minimal width %3 scans</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 peaks found; %2 of %3 selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time, min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Area, AU·µl</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height, AU</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shaded: the area, the signal integrated from zero. Blue: selected, numbered as in the results grid. Orange: among the %1 highest but not above the minimal area. Grey: not used. Dashed: the level.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detector evidence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Too few samples after the measure start for a line fit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fit from %1 min over %2 scans (%3 min)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drift (slope × %1): %2 AU/h</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>judged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Noise, all × %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4 × residual SD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>6 × residual SD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RMS of residuals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>peak-to-peak, mean of %1 × %2 min (ASTM E685 style)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Residual SD before scaling: %1 AU</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Red: the fitted line over the measured window (dotted edges). Pink band: the line ± %1 residual SD, before scaling.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording %1 min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shorter than one hour, the span over which drift is conventionally defined.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>valdix::THistory</name>
    <message>
        <source>Export CSV...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>History of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(no serial number)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 runs recorded, %2 with a failed figure; %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The recorded contents of this run cannot be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export the history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drift, AU/h</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Noise, AU</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Combined RSD of retention time, %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Combined RSD of area, %</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>valdix::TMain</name>
    <message>
        <source>Nothing to calculate: select the files first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 file removed from the list.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 files removed from the list.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show chromatogram</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blank run for the system suitability</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>History of this serial number...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blank run: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System suitability...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No verdict: the first chromatogram used, %1, has no complete run description (operator, eluents, column number). List a described chromatogram first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculating: file %1 of %2
%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no report page to show</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>valdix::TPreview</name>
    <message>
        <source>Report saved to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No printer is installed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No printer is selected</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>valdix::TSuitability</name>
    <message>
        <source>System suitability</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No figures: calculate first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No figures: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 injections. Height above the %2; widths by linear interpolation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Noise h: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Requirements: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vial</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tR, min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Area, AU*ul</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>H, AU</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>W1/2, min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S/N</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>h, AU</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>h from</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (window cut)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mean</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RSD, %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RSDmax, %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Peak %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detector: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>valdix::TrendChart</name>
    <message>
        <source>No recorded runs</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
