<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name></name>
    <message id="valdix-1">
        <source>Chromatogram read error
</source>
        <translation>Fehler beim Lesen des Chromatogramms
</translation>
    </message>
    <message id="valdix-2">
        <source>Low memory
</source>
        <translation>Zu wenig Arbeitsspeicher
</translation>
    </message>
    <message id="valdix-3">
        <source>Base wave lehght in the chromatogram is absent
</source>
        <translation>Die Basiswellenlänge fehlt im Chromatogramm
</translation>
    </message>
    <message id="valdix-4">
        <source>Peak for calculation not found
</source>
        <translation>Kein Peak für die Berechnung gefunden
</translation>
    </message>
    <message id="valdix-5">
        <source>Chromatogram have been deleted from list
</source>
        <translation>Das Chromatogramm wurde aus der Liste entfernt
</translation>
    </message>
    <message id="valdix-6">
        <source>One-beam </source>
        <translation>Einstrahl </translation>
    </message>
    <message id="valdix-7">
        <source>Two-beams </source>
        <translation>Zweistrahl </translation>
    </message>
    <message id="valdix-10">
        <source>Retention time standard deviation test failed!</source>
        <translation>Prüfung der Standardabweichung der Retentionszeit nicht bestanden!</translation>
    </message>
    <message id="valdix-11">
        <source>Retention time standard deviation test completed successfully!</source>
        <translation>Prüfung der Standardabweichung der Retentionszeit erfolgreich abgeschlossen!</translation>
    </message>
    <message id="valdix-12">
        <source>Signal standard deviation test completed successfully!</source>
        <translation>Prüfung der Standardabweichung des Signals erfolgreich abgeschlossen!</translation>
    </message>
    <message id="valdix-13">
        <source>Signal standard deviation test failed!</source>
        <translation>Prüfung der Standardabweichung des Signals nicht bestanden!</translation>
    </message>
    <message id="valdix-14">
        <source>OK!</source>
        <translation>OK!</translation>
    </message>
    <message id="valdix-15">
        <source>  got: </source>
        <translation>  erhalten: </translation>
    </message>
    <message id="valdix-17">
        <source>FAILED!</source>
        <translation>NICHT BESTANDEN!</translation>
    </message>
    <message id="valdix-18">
        <source>Peak #</source>
        <translation>Peak Nr.</translation>
    </message>
    <message id="valdix-19">
        <source>Tav, min</source>
        <translation>Tmit, min</translation>
    </message>
    <message id="valdix-20">
        <source>SD(T), %</source>
        <translation>SD(T), %</translation>
    </message>
    <message id="valdix-21">
        <source>Peak area</source>
        <translation>Peakfläche</translation>
    </message>
    <message id="valdix-22">
        <source>SD(peak area), %</source>
        <translation>SD(Peakfläche), %</translation>
    </message>
    <message id="valdix-23">
        <source>Average</source>
        <translation>Mittelwert</translation>
    </message>
    <message id="valdix-24">
        <source>Select file(s) for calculating</source>
        <translation>Dateien für die Berechnung auswählen</translation>
    </message>
    <message id="valdix-25">
        <source>Start calculation</source>
        <translation>Berechnung starten</translation>
    </message>
    <message id="valdix-26">
        <source>Print of results</source>
        <translation>Ergebnisse drucken</translation>
    </message>
    <message id="valdix-27">
        <source>Clear list or selected item</source>
        <translation>Liste oder ausgewählten Eintrag löschen</translation>
    </message>
    <message id="valdix-28">
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message id="valdix-29">
        <source>Scale 100%</source>
        <translation>Maßstab 100 %</translation>
    </message>
    <message id="valdix-30">
        <source>Fit to wide</source>
        <translation>An Breite anpassen</translation>
    </message>
    <message id="valdix-31">
        <source>Fit to page</source>
        <translation>An Seite anpassen</translation>
    </message>
    <message id="valdix-33">
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message id="valdix-34">
        <source>Save report</source>
        <translation>Bericht speichern</translation>
    </message>
    <message id="valdix-35">
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message id="valdix-36">
        <source>Select file(s)</source>
        <translation>Dateien auswählen</translation>
    </message>
    <message id="valdix-37">
        <source>Chromatograms &amp; detector files|*.chr;*.det</source>
        <translation>Chromatogramme und Detektordateien|*.chr;*.det</translation>
    </message>
    <message id="valdix-38">
        <source>Save report (select format)</source>
        <translation>Bericht speichern (Format wählen)</translation>
    </message>
    <message id="valdix-39">
        <source>RTF |*.RTF|PDF |*.PDF|HTML |*.HTML</source>
        <translation>RTF |*.RTF|PDF |*.PDF|HTML |*.HTML</translation>
    </message>
    <message id="valdix-40">
        <source>Do you want to quit?</source>
        <translation>Möchten Sie das Programm beenden?</translation>
    </message>
    <message id="valdix-41">
        <source>Exiting</source>
        <translation>Beenden</translation>
    </message>
    <message id="valdix-42">
        <source>Select files and calculate first!</source>
        <translation>Wählen Sie zuerst Dateien aus und berechnen Sie!</translation>
    </message>
    <message id="valdix-43">
        <source>WARNING!</source>
        <translation>ACHTUNG!</translation>
    </message>
    <message id="valdix-44">
        <source>Repeated files have been ignored</source>
        <translation>Doppelte Dateien wurden ignoriert</translation>
    </message>
    <message id="valdix-45">
        <source>retention Time, min</source>
        <translation>Retentionszeit, min</translation>
    </message>
    <message id="valdix-46">
        <source>Standard deviation of Time, %</source>
        <translation>Standardabweichung der Zeit, %</translation>
    </message>
    <message id="valdix-47">
        <source>Peak area, AU*ul</source>
        <translation>Peakfläche, AU*µl</translation>
    </message>
    <message id="valdix-48">
        <source>Standard deviation of peak area, %</source>
        <translation>Standardabweichung der Peakfläche, %</translation>
    </message>
    <message id="valdix-50">
        <source>The Detector is ready for use</source>
        <translation>Der Detektor ist einsatzbereit</translation>
    </message>
    <message id="valdix-51">
        <source>Using of the Detector is prohibited</source>
        <translation>Der Einsatz des Detektors ist untersagt</translation>
    </message>
    <message id="valdix-52">
        <source>Report have been forwarded to print. Check selected printer</source>
        <translation>Der Bericht wurde zum Drucken gesendet. Prüfen Sie den gewählten Drucker</translation>
    </message>
    <message id="valdix-55">
        <source>Input the Serial # of your chromatograph</source>
        <translation>Geben Sie die Seriennummer Ihres Chromatographen ein</translation>
    </message>
    <message id="valdix-58">
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message id="valdix-59">
        <source>List</source>
        <translation>Liste</translation>
    </message>
    <message id="valdix-60">
        <source>Delete the selected item or whole list?</source>
        <translation>Den ausgewählten Eintrag oder die ganze Liste löschen?</translation>
    </message>
    <message id="valdix-61">
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="valdix-62">
        <source>HPLC &apos;Brelvatron K-17&apos;</source>
        <translation>HPLC &apos;Brelvatron K-17&apos;</translation>
    </message>
    <message id="valdix-63">
        <source>Serial #:</source>
        <translation>Serien-Nr.:</translation>
    </message>
    <message id="valdix-64">
        <source>DETECTOR VALIDATION REPORT</source>
        <translation>PRÜFBERICHT DES DETEKTORS</translation>
    </message>
    <message id="valdix-65">
        <source>File:</source>
        <translation>Datei:</translation>
    </message>
    <message id="valdix-66">
        <source>Operator:</source>
        <translation>Bediener:</translation>
    </message>
    <message id="valdix-67">
        <source>Detector param. set:</source>
        <translation>Detektorparameter:</translation>
    </message>
    <message id="valdix-68">
        <source>Wave lenght</source>
        <translation>Wellenlänge</translation>
    </message>
    <message id="valdix-69">
        <source>nm; measurement time, s:</source>
        <translation>nm; Messzeit, s:</translation>
    </message>
    <message id="valdix-70">
        <source>measurement method:</source>
        <translation>Messmethode:</translation>
    </message>
    <message id="valdix-71">
        <source>detector start: manually; cell: simulator</source>
        <translation>Detektorstart: manuell; Zelle: Simulator</translation>
    </message>
    <message id="valdix-72">
        <source>&lt;b&gt;Envireonmental conditions&lt;/b&gt; in accordance with the instruction manual&apos;s &apos;NORMAL&apos;</source>
        <translation>&lt;b&gt;Umgebungsbedingungen&lt;/b&gt; gemäß &apos;NORMAL&apos; der Betriebsanleitung</translation>
    </message>
    <message id="valdix-73">
        <source> </source>
        <translation> </translation>
    </message>
    <message id="valdix-74">
        <source>Detector data obtained:</source>
        <translation>Ermittelte Detektordaten:</translation>
    </message>
    <message id="valdix-75">
        <source>Drift of the zero signal (AU/h):</source>
        <translation>Drift des Nullsignals (AU/h):</translation>
    </message>
    <message id="valdix-76">
        <source>The value of fluctuating noise (peak-to-peak, AU):</source>
        <translation>Fluktuationsrauschen (Spitze-Spitze, AU):</translation>
    </message>
    <message id="valdix-77">
        <source>Note:</source>
        <translation>Hinweis:</translation>
    </message>
    <message id="valdix-78">
        <source>These values are given in terms of 1 cm length of the sample cell</source>
        <translation>Die Werte beziehen sich auf 1 cm Schichtdicke der Messzelle</translation>
    </message>
    <message id="valdix-79">
        <source>Fixed technical requirements:</source>
        <translation>Festgelegte technische Anforderungen:</translation>
    </message>
    <message id="valdix-80">
        <source>Drift&lt;1*10&lt;sup&gt;-4&lt;/sup&gt;, Noise&lt;2*10&lt;sup&gt;-4&lt;/sup&gt; Both in double beam mode.</source>
        <translation>Drift&lt;1*10&lt;sup&gt;-4&lt;/sup&gt;, Rauschen&lt;2*10&lt;sup&gt;-4&lt;/sup&gt;, beides im Zweistrahlbetrieb.</translation>
    </message>
    <message id="valdix-81">
        <source>Validation results:</source>
        <translation>Prüfergebnisse:</translation>
    </message>
    <message id="valdix-82">
        <source>The drift of the zero signal is</source>
        <translation>Die Drift des Nullsignals ist</translation>
    </message>
    <message id="valdix-83">
        <source>The value of fluctuating noise is </source>
        <translation>Das Fluktuationsrauschen ist </translation>
    </message>
    <message id="valdix-84">
        <source>Signature of operator</source>
        <translation>Unterschrift des Bedieners</translation>
    </message>
    <message id="valdix-85">
        <source>date</source>
        <translation>Datum</translation>
    </message>
    <message id="valdix-86">
        <source>Signature of the autorities</source>
        <translation>Unterschrift der Leitung</translation>
    </message>
    <message id="valdix-87">
        <source>date</source>
        <translation>Datum</translation>
    </message>
    <message id="valdix-88">
        <source>The report created by the program Valdix, ver.</source>
        <translation>Bericht erstellt mit dem Programm Valdix, Version</translation>
    </message>
    <message id="valdix-89">
        <source>Form 10Va</source>
        <translation>Formular 10Va</translation>
    </message>
    <message id="valdix-90">
        <source>Page 1/1</source>
        <translation>Seite 1/1</translation>
    </message>
    <message id="valdix-97">
        <source>HPLC &apos;Brelvatron K-17&apos;</source>
        <translation>HPLC &apos;Brelvatron K-17&apos;</translation>
    </message>
    <message id="valdix-98">
        <source>Serial #:</source>
        <translation>Serien-Nr.:</translation>
    </message>
    <message id="valdix-99">
        <source>REPORT ON VALIDATION CHROMATOGRAPHIC SYSTEM</source>
        <translation>BERICHT ZUR VALIDIERUNG DES CHROMATOGRAPHISCHEN SYSTEMS</translation>
    </message>
    <message id="valdix-100">
        <source>Experiment evaluation date:</source>
        <translation>Datum der Versuchsauswertung:</translation>
    </message>
    <message id="valdix-101">
        <source>Operator</source>
        <translation>Bediener</translation>
    </message>
    <message id="valdix-102">
        <source> </source>
        <translation> </translation>
    </message>
    <message id="valdix-103">
        <source>Sample:</source>
        <translation>Probe:</translation>
    </message>
    <message id="valdix-104">
        <source>Column:</source>
        <translation>Säule:</translation>
    </message>
    <message id="valdix-105">
        <source>Determining of standard deviation (SD) of the chromatograph output signal (peak areas) and SD of retention times</source>
        <translation>Bestimmung der Standardabweichung (SD) des Ausgangssignals (Peakflächen) und der SD der Retentionszeiten</translation>
    </message>
    <message id="valdix-106">
        <source>Temperature</source>
        <translation>Temperatur</translation>
    </message>
    <message id="valdix-107">
        <source>Detector params:</source>
        <translation>Detektorparameter:</translation>
    </message>
    <message id="valdix-108">
        <source>Eluents
A
B</source>
        <translation>Eluenten
A
B</translation>
    </message>
    <message id="valdix-109">
        <source>Gradient table:  Step             Reg      0       1
                 Volume, ul
                 %B
                 Flow, ul/min</source>
        <translation>Gradient:        Schritt          Reg      0       1
                 Volumen, µl
                 %B
                 Fluss, µl/min</translation>
    </message>
    <message id="valdix-110">
        <source>Maximum pressure, MPa:</source>
        <translation>Maximaler Druck, MPa:</translation>
    </message>
    <message id="valdix-111">
        <source>&lt;b&gt;Envireonmental conditions &lt;/b&gt;in accordance with the instruction manual&apos;s &apos;normal&apos;</source>
        <translation>&lt;b&gt;Umgebungsbedingungen &lt;/b&gt;gemäß &apos;normal&apos; der Betriebsanleitung</translation>
    </message>
    <message id="valdix-112">
        <source>Calculation results:</source>
        <translation>Berechnungsergebnisse:</translation>
    </message>
    <message id="valdix-113">
        <source>Legend:</source>
        <translation>Legende:</translation>
    </message>
    <message id="valdix-114">
        <source>T&lt;sub&gt;av&lt;/sub&gt; - average retention time of the peaks
SDT - relative standard deviation of the retention times
S&lt;sub&gt;av&lt;/sub&gt; - average peak area
SDS - relative standard deviation of the signal (peak areas)</source>
        <translation>T&lt;sub&gt;av&lt;/sub&gt; - mittlere Retentionszeit der Peaks
SDT - relative Standardabweichung der Retentionszeiten
S&lt;sub&gt;av&lt;/sub&gt; - mittlere Peakfläche
SDS - relative Standardabweichung des Signals (Peakflächen)</translation>
    </message>
    <message id="valdix-115">
        <source>Peak #     T&lt;sub&gt;av&lt;/sub&gt;      SDT     Signal     SDS
          min       %       AU*ul      %</source>
        <translation>Peak Nr.   T&lt;sub&gt;av&lt;/sub&gt;      SDT     Signal     SDS
          min       %       AU*µl      %</translation>
    </message>
    <message id="valdix-116">
        <source>1
2
3</source>
        <translation>1
2
3</translation>
    </message>
    <message id="valdix-117">
        <source>Sum:
Average:</source>
        <translation>Summe:
Mittel:</translation>
    </message>
    <message id="valdix-118">
        <source>Fixed technical requirements: &lt;/b&gt; SDT&lt;1%,  SDS&lt;1%</source>
        <translation>Festgelegte technische Anforderungen: &lt;/b&gt; SDT&lt;1%,  SDS&lt;1%</translation>
    </message>
    <message id="valdix-119">
        <source>Used files:</source>
        <translation>Verwendete Dateien:</translation>
    </message>
    <message id="valdix-120">
        <source>Validation results:</source>
        <translation>Prüfergebnisse:</translation>
    </message>
    <message id="valdix-121">
        <source> </source>
        <translation> </translation>
    </message>
    <message id="valdix-122">
        <source>s</source>
        <translation>s</translation>
    </message>
    <message id="valdix-123">
        <source>Signature of operator</source>
        <translation>Unterschrift des Bedieners</translation>
    </message>
    <message id="valdix-124">
        <source>Signature of the autoriries</source>
        <translation>Unterschrift der Leitung</translation>
    </message>
    <message id="valdix-125">
        <source>date</source>
        <translation>Datum</translation>
    </message>
    <message id="valdix-126">
        <source>date</source>
        <translation>Datum</translation>
    </message>
    <message id="valdix-127">
        <source>The report created by the program Valdix, ver.</source>
        <translation>Bericht erstellt mit dem Programm Valdix, Version</translation>
    </message>
    <message id="valdix-128">
        <source>Form 11Va</source>
        <translation>Formular 11Va</translation>
    </message>
    <message id="valdix-129">
        <source>Wave length:</source>
        <translation>Wellenlänge:</translation>
    </message>
    <message id="valdix-130">
        <source>nm,</source>
        <translation>nm,</translation>
    </message>
    <message id="valdix-131">
        <source>, meas.Time: </source>
        <translation>, Messzeit: </translation>
    </message>
    <message id="valdix-132">
        <source>ul</source>
        <translation>µl</translation>
    </message>
    <message id="valdix-133">
        <source>Vials ##</source>
        <translation>Vials Nr.</translation>
    </message>
    <message id="valdix-134">
        <source>Measurement method:</source>
        <translation>Messmethode:</translation>
    </message>
    <message id="valdix-135">
        <source>Linearity:</source>
        <translation>Linearität:</translation>
    </message>
    <message id="valdix-136">
        <source>Page 1/1</source>
        <translation>Seite 1/1</translation>
    </message>
    <message id="valdix-137">
        <source>The use of device is prohibited</source>
        <translation>Der Einsatz des Geräts ist untersagt</translation>
    </message>
    <message id="valdix-138">
        <source>Device is READY to use</source>
        <translation>Das Gerät ist EINSATZBEREIT</translation>
    </message>
    <message id="valdix-141">
        <source>Upper cell</source>
        <translation>Obere Zelle</translation>
    </message>
    <message id="valdix-142">
        <source>Lower cell</source>
        <translation>Untere Zelle</translation>
    </message>
    <message id="valdix-143">
        <source>
There is only one DET-file needed. Extra DET-files have been ignored</source>
        <translation>
Es wird nur eine DET-Datei benötigt. Weitere DET-Dateien wurden ignoriert</translation>
    </message>
    <message id="valdix-144">
        <source>Are You sure to use
</source>
        <translation>Möchten Sie wirklich diesen Drucker verwenden?
</translation>
    </message>
    <message id="valdix-146">
        <source>Not specified</source>
        <translation>Nicht angegeben</translation>
    </message>
    <message id="valdix-147">
        <source>Valdix</source>
        <translation>Valdix</translation>
    </message>
    <message id="valdix-148">
        <source>1.2.0.1</source>
        <translation>1.2.0.1</translation>
    </message>
    <message id="valdix-149">
        <source>Tarnwel Ltd.</source>
        <translation>Tarnwel Ltd.</translation>
    </message>
    <message id="valdix-150">
        <source>2016/4/20</source>
        <translation>20.04.2016</translation>
    </message>
    <message id="valdix-160">
        <source>Valdix is free software under the GNU General Public License, version 3 or later; it comes with no warranty.</source>
        <translation>Valdix ist freie Software (GNU GPL, Version 3 oder später), ohne jede Gewährleistung.</translation>
    </message>
    <message id="valdix-161">
        <source>Licence and notices</source>
        <translation>Lizenz und Hinweise</translation>
    </message>
    <message id="valdix-ADR-Memo1">
        <source>°C</source>
        <translation>°C</translation>
    </message>
    <message id="valdix-ADR-gt0V">
        <source>WL</source>
        <translation>WL</translation>
    </message>
    <message id="valdix-ADR-gt1V">
        <source>WL</source>
        <translation>WL</translation>
    </message>
    <message id="valdix-ADR-gt2V">
        <source>WL</source>
        <translation>WL</translation>
    </message>
    <message id="valdix-ADR-gt0B">
        <source>WL</source>
        <translation>WL</translation>
    </message>
    <message id="valdix-ADR-gt1B">
        <source>WL</source>
        <translation>WL</translation>
    </message>
    <message id="valdix-ADR-gt2B">
        <source>WL</source>
        <translation>WL</translation>
    </message>
    <message id="valdix-ADR-gt0F">
        <source>WL</source>
        <translation>WL</translation>
    </message>
    <message id="valdix-ADR-gt1F">
        <source>WL</source>
        <translation>WL</translation>
    </message>
    <message id="valdix-ADR-gt2F">
        <source>WL</source>
        <translation>WL</translation>
    </message>
    <message id="valdix-ADR-Memo37">
        <source>[Date]</source>
        <translation>[Date]</translation>
    </message>
    <message id="valdix-ADR-Memo38">
        <source>[Time]</source>
        <translation>[Time]</translation>
    </message>
    <message id="valdix-ANX-anx3">
        <source>ANNEX TO THE VALIDATION REPORT</source>
        <translation>ANHANG ZUM VALIDIERUNGSBERICHT</translation>
    </message>
    <message id="valdix-ANX-anx4">
        <source>The texts the pages above had to cut, in full, and the files the report was made from</source>
        <translation>Die auf den Seiten oben gekürzten Texte vollständig und die Dateien, aus denen der Bericht erstellt wurde</translation>
    </message>
    <message id="valdix-ANX-anxDate">
        <source>[Date]</source>
        <translation>[Date]</translation>
    </message>
    <message id="valdix-ANX-anxTime">
        <source>[Time]</source>
        <translation>[Time]</translation>
    </message>
    <message id="valdix-ANX-anx5">
        <source>Annex</source>
        <translation>Anhang</translation>
    </message>
    <message id="valdix-DR-Date">
        <source>[Date]</source>
        <translation>[Date]</translation>
    </message>
    <message id="valdix-DR-Time">
        <source>[Time]</source>
        <translation>[Time]</translation>
    </message>
    <message id="valdix-SST-sst3">
        <source>SYSTEM SUITABILITY</source>
        <translation>SYSTEMEIGNUNG</translation>
    </message>
    <message id="valdix-SST-sst4">
        <source>Plate number, symmetry factor, resolution, signal-to-noise ratio and repeatability as defined in USP &lt;621&gt; Chromatography (2022) and Ph. Eur. 2.2.46</source>
        <translation>Theoretische Bodenzahl, Symmetriefaktor, Auflösung, Signal-Rausch-Verhältnis und Wiederholpräzision nach USP &lt;621&gt; Chromatography (2022) und Ph. Eur. 2.2.46</translation>
    </message>
    <message id="valdix-SST-sst5">
        <source>Injections:</source>
        <translation>Injektionen:</translation>
    </message>
    <message id="valdix-SST-sst6">
        <source>Height:</source>
        <translation>Höhe:</translation>
    </message>
    <message id="valdix-SST-sstBaseline">
        <source>above the line joining the peak&apos;s feet (the lowest points of its flanks, or the valley); widths interpolated between samples</source>
        <translation>über der Linie zwischen den Peakfüßen (den tiefsten Punkten seiner Flanken oder dem Tal); Breiten zwischen Messpunkten interpoliert</translation>
    </message>
    <message id="valdix-SST-sst7">
        <source>Noise h:</source>
        <translation>Rauschen h:</translation>
    </message>
    <message id="valdix-SST-sst8">
        <source>Requirements:</source>
        <translation>Anforderungen:</translation>
    </message>
    <message id="valdix-SST-sst9">
        <source>Means over the injections:</source>
        <translation>Mittel über die Injektionen:</translation>
    </message>
    <message id="valdix-SST-sstColPeak">
        <source>Peak
#</source>
        <translation>Peak
Nr.</translation>
    </message>
    <message id="valdix-SST-sstColT">
        <source>t&lt;sub&gt;R&lt;/sub&gt;
min</source>
        <translation>t&lt;sub&gt;R&lt;/sub&gt;
min</translation>
    </message>
    <message id="valdix-SST-sstColRsdT">
        <source>RSD t&lt;sub&gt;R&lt;/sub&gt;
%</source>
        <translation>RSD t&lt;sub&gt;R&lt;/sub&gt;
%</translation>
    </message>
    <message id="valdix-SST-sstColArea">
        <source>Area
AU*ul</source>
        <translation>Fläche
AU*µl</translation>
    </message>
    <message id="valdix-SST-sstColRsdA">
        <source>RSD S
%</source>
        <translation>RSD S
%</translation>
    </message>
    <message id="valdix-SST-sstColRsdMax">
        <source>RSD&lt;sub&gt;max&lt;/sub&gt;
%</source>
        <translation>RSD&lt;sub&gt;max&lt;/sub&gt;
%</translation>
    </message>
    <message id="valdix-SST-sstColW">
        <source>W&lt;sub&gt;1/2&lt;/sub&gt;
min</source>
        <translation>W&lt;sub&gt;1/2&lt;/sub&gt;
min</translation>
    </message>
    <message id="valdix-SST-sstColN">
        <source>N
</source>
        <translation>N
</translation>
    </message>
    <message id="valdix-SST-sstColAs">
        <source>A&lt;sub&gt;s&lt;/sub&gt;
</source>
        <translation>A&lt;sub&gt;s&lt;/sub&gt;
</translation>
    </message>
    <message id="valdix-SST-sstColRs">
        <source>R&lt;sub&gt;s&lt;/sub&gt;
</source>
        <translation>R&lt;sub&gt;s&lt;/sub&gt;
</translation>
    </message>
    <message id="valdix-SST-sstColSN">
        <source>S/N
</source>
        <translation>S/N
</translation>
    </message>
    <message id="valdix-SST-sst10">
        <source>Validation results:</source>
        <translation>Prüfergebnisse:</translation>
    </message>
    <message id="valdix-SST-sst11">
        <source>Detector:</source>
        <translation>Detektor:</translation>
    </message>
    <message id="valdix-SST-sstDate">
        <source>[Date]</source>
        <translation>[Date]</translation>
    </message>
    <message id="valdix-SST-sstTime">
        <source>[Time]</source>
        <translation>[Time]</translation>
    </message>
    <message id="valdix-SST-sst16">
        <source>System suitability</source>
        <translation>Systemeignung</translation>
    </message>
    <message id="valdix-sst-and">
        <source> and </source>
        <translation> und </translation>
    </message>
    <message id="valdix-sst-baseline">
        <source>straight line between the peak&apos;s feet: from the peak search&apos;s start and end points down each flank to its lowest sample, a valley between two peaks being its own foot</source>
        <translation>Geraden zwischen den Peakfüßen: von Start- und Endpunkt der Peaksuche jede Flanke hinab bis zu ihrem tiefsten Messpunkt; ein Tal zwischen zwei Peaks ist der Fuß beider</translation>
    </message>
    <message id="valdix-sst-detector">
        <source>short-term noise (mean peak-to-peak over %1 segments of 0.5 min, x0.153) %2 AU; drift %3 AU/h over a record of %4 min</source>
        <translation>Kurzzeitrauschen (mittleres Spitze-Spitze über %1 Abschnitte zu 0,5 min, x0,153) %2 AU; Drift %3 AU/h über eine Aufzeichnung von %4 min</translation>
    </message>
    <message id="valdix-sst-every-injection">
        <source>every injection</source>
        <translation>jede Injektion</translation>
    </message>
    <message id="valdix-sst-met">
        <source>The system suitability requirements are met</source>
        <translation>Die Anforderungen an die Systemeignung sind erfüllt</translation>
    </message>
    <message id="valdix-sst-no-detector">
        <source>no detector record in this run</source>
        <translation>keine Detektoraufzeichnung in diesem Lauf</translation>
    </message>
    <message id="valdix-sst-no-limits">
        <source>No acceptance limits are set: the figures are not judged</source>
        <translation>Keine Akzeptanzkriterien festgelegt: Die Werte werden nicht bewertet</translation>
    </message>
    <message id="valdix-sst-no-rsdmax">
        <source>No RSDmax: %1</source>
        <translation>Kein RSDmax: %1</translation>
    </message>
    <message id="valdix-sst-noise-blank">
        <source>range over %1 at each peak&apos;s place in the blank run %2</source>
        <translation>Spannweite über %1 an der Stelle jedes Peaks in der Blindprobe %2</translation>
    </message>
    <message id="valdix-sst-noise-missing">
        <source>; for %1 (%2): %3, so S/N is not determined</source>
        <translation>; für %1 (%2): %3, daher ist S/N nicht bestimmt</translation>
    </message>
    <message id="valdix-sst-noise-nowhere">
        <source>no blank run, and no peak-free stretch of %1 in the chromatograms: S/N not determined</source>
        <translation>keine Blindprobe und kein peakfreier Abschnitt von %1 in den Chromatogrammen: S/N nicht bestimmt</translation>
    </message>
    <message id="valdix-sst-noise-same">
        <source>range over %1 in the nearest peak-free stretch of the same chromatogram (no blank run)</source>
        <translation>Spannweite über %1 im nächsten peakfreien Abschnitt desselben Chromatogramms (keine Blindprobe)</translation>
    </message>
    <message id="valdix-sst-none-set">
        <source>none set</source>
        <translation>keine festgelegt</translation>
    </message>
    <message id="valdix-sst-not-all-judged">
        <source>Not all requirements could be judged (%1)</source>
        <translation>Nicht alle Anforderungen konnten bewertet werden (%1)</translation>
    </message>
    <message id="valdix-sst-not-determined">
        <source>not determined</source>
        <translation>nicht bestimmt</translation>
    </message>
    <message id="valdix-sst-not-determined-in">
        <source>not determined (%1)</source>
        <translation>nicht bestimmt (%1)</translation>
    </message>
    <message id="valdix-sst-not-judged">
        <source>not judged</source>
        <translation>nicht bewertet</translation>
    </message>
    <message id="valdix-sst-not-judged-for">
        <source> not judged for %1</source>
        <translation> nicht bewertet für %1</translation>
    </message>
    <message id="valdix-sst-not-met">
        <source>The system suitability requirements are not met</source>
        <translation>Die Anforderungen an die Systemeignung sind nicht erfüllt</translation>
    </message>
    <message id="valdix-sst-not-met-unjudged">
        <source>The system suitability requirements are not met; not all could be judged (%1)</source>
        <translation>Die Anforderungen an die Systemeignung sind nicht erfüllt; nicht alle konnten bewertet werden (%1)</translation>
    </message>
    <message id="valdix-sst-peak">
        <source>peak </source>
        <translation>Peak </translation>
    </message>
    <message id="valdix-sst-peaks">
        <source>peaks </source>
        <translation>Peaks </translation>
    </message>
    <message id="valdix-sst-reference">
        <source>USP &lt;621&gt; Chromatography (2022); Ph. Eur. 2.2.46 Chromatographic separation techniques</source>
        <translation>USP &lt;621&gt; Chromatography (2022); Ph. Eur. 2.2.46 Chromatographische Trennmethoden</translation>
    </message>
    <message id="valdix-sst-short-record">
        <source>; the record is shorter than one hour</source>
        <translation>; die Aufzeichnung ist kürzer als eine Stunde</translation>
    </message>
    <message id="valdix-sst-vial">
        <source>vial </source>
        <translation>Vial </translation>
    </message>
    <message id="valdix-sst-vials">
        <source>vials </source>
        <translation>Vials </translation>
    </message>
    <message id="valdix-sst-injections">
        <source>%1 (vials %2)</source>
        <translation>%1 (Vials %2)</translation>
    </message>
    <message id="valdix-sst-nd-note">
        <source>: not determined (the reasons are under Noise h and Validation results)</source>
        <translation>: nicht bestimmt (die Gründe stehen unter Rauschen h und Prüfergebnisse)</translation>
    </message>
    <message id="valdix-sst-peak-verdicts">
        <source>Peak %1: %2</source>
        <translation>Peak %1: %2</translation>
    </message>
    <message id="valdix-anx-bytes">
        <source>%1 bytes</source>
        <translation>%1 Byte</translation>
    </message>
    <message id="valdix-anx-cut">
        <source>Texts cut on the pages, in full:</source>
        <translation>Auf den Seiten gekürzte Texte, vollständig:</translation>
    </message>
    <message id="valdix-anx-files">
        <source>Input files (%1): SHA-256 and size of the bytes the run calculated with, modification time</source>
        <translation>Eingabedateien (%1): SHA-256 und Größe der Daten, mit denen der Lauf gerechnet hat, Änderungszeit</translation>
    </message>
    <message id="valdix-anx-no-files">
        <source>No input files are recorded for this report.</source>
        <translation>Für diesen Bericht sind keine Eingabedateien erfasst.</translation>
    </message>
    <message id="valdix-anx-page">
        <source>Page %1/%2</source>
        <translation>Seite %1/%2</translation>
    </message>
    <message id="valdix-anx-unused">
        <source>not used by the run (not read or not loaded)</source>
        <translation>vom Lauf nicht verwendet (nicht gelesen oder nicht geladen)</translation>
    </message>
    <message id="valdix-run-vial-below">
        <source>Vial %1 is below -1: the record holds no chromatogram the calculation can use
</source>
        <translation>Vial %1 ist kleiner als -1: Die Aufzeichnung enthält kein für die Berechnung verwendbares Chromatogramm
</translation>
    </message>
    <message id="valdix-170">
        <source>Record</source>
        <translation>Eintrag</translation>
    </message>
    <message id="valdix-162">
        <source>* entered by the operator, not read from the data file</source>
        <translation>* vom Bediener eingegeben, nicht aus der Datendatei gelesen</translation>
    </message>
    <message id="valdix-cli-anchor-broken">
        <source>History at %1: BROKEN; no anchor is given (history verify says more).</source>
        <translation>Historie %1: BESCHÄDIGT; kein Anker wird ausgegeben (history verify sagt mehr).</translation>
    </message>
    <message id="valdix-cli-anchor-empty">
        <source>History at %1: it holds no entries; no anchor is given (history verify says more).</source>
        <translation>Historie %1: sie enthält keine Einträge; kein Anker wird ausgegeben (history verify sagt mehr).</translation>
    </message>
    <message id="valdix-cli-anchor-matches">
        <source>%1, the anchor matches</source>
        <translation>%1, der Anker stimmt überein</translation>
    </message>
    <message id="valdix-cli-anchors-match">
        <source>%1, all %2 anchors match</source>
        <translation>%1, alle %2 Anker stimmen überein</translation>
    </message>
    <message id="valdix-cli-anchors-none">
        <source>%1 holds no anchors</source>
        <translation>%1 enthält keine Anker</translation>
    </message>
    <message id="valdix-cli-blank-is-detector">
        <source>--blank and --detector name the same file</source>
        <translation>--blank und --detector nennen dieselbe Datei</translation>
    </message>
    <message id="valdix-cli-cannot-read">
        <source>cannot read %1</source>
        <translation>%1 lässt sich nicht lesen</translation>
    </message>
    <message id="valdix-cli-cannot-sign">
        <source>%1; no report can be signed</source>
        <translation>%1; kein Bericht kann signiert werden</translation>
    </message>
    <message id="valdix-cli-cannot-verify">
        <source>%1; no report can be verified</source>
        <translation>%1; kein Bericht kann geprüft werden</translation>
    </message>
    <message id="valdix-cli-certificate-sha">
        <source>certificate SHA-256 %1</source>
        <translation>Zertifikat SHA-256 %1</translation>
    </message>
    <message id="valdix-cli-description-problem">
        <source>The run description %1: %2</source>
        <translation>Laufbeschreibung %1: %2</translation>
    </message>
    <message id="valdix-cli-description-unreadable">
        <source>Cannot read the run description %1</source>
        <translation>Die Laufbeschreibung %1 lässt sich nicht lesen</translation>
    </message>
    <message id="valdix-cli-empty-path">
        <source>an empty path</source>
        <translation>ein leerer Pfad</translation>
    </message>
    <message id="valdix-cli-find-report-file">
        <source>find-report needs a report file</source>
        <translation>find-report braucht eine Berichtsdatei</translation>
    </message>
    <message id="valdix-cli-folder-not-made">
        <source>Cannot create the folder %1</source>
        <translation>Der Ordner %1 lässt sich nicht anlegen</translation>
    </message>
    <message id="valdix-cli-history-broken">
        <source>History at %1: BROKEN.</source>
        <translation>Historie %1: BESCHÄDIGT.</translation>
    </message>
    <message id="valdix-cli-history-empty">
        <source>No history at %1: it holds no entries.</source>
        <translation>Keine Historie unter %1: sie enthält keine Einträge.</translation>
    </message>
    <message id="valdix-cli-history-intact">
        <source>History at %1: %2 entries of %3 serial numbers, every chain intact</source>
        <translation>Historie %1: %2 Einträge zu %3 Seriennummern, jede Kette unversehrt</translation>
    </message>
    <message id="valdix-cli-history-intact-one">
        <source>History at %1: %2 entries of %3 serial number, every chain intact</source>
        <translation>Historie %1: %2 Einträge zu %3 Seriennummer, die Kette unversehrt</translation>
    </message>
    <message id="valdix-cli-json-and-csv">
        <source>--json and --csv exclude each other</source>
        <translation>--json und --csv schließen einander aus</translation>
    </message>
    <message id="valdix-cli-list-last">
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message id="valdix-cli-listing-options">
        <source>--sn, --since, --json and --csv belong to the listing, not to %1</source>
        <translation>--sn, --since, --json und --csv gehören zur Auflistung, nicht zu %1</translation>
    </message>
    <message id="valdix-cli-meaning-needed">
        <source>--meaning is needed</source>
        <translation>--meaning wird benötigt</translation>
    </message>
    <message id="valdix-cli-meaning-unknown">
        <source>--meaning must be performed, reviewed or approved, not %1</source>
        <translation>--meaning muss performed, reviewed oder approved sein, nicht %1</translation>
    </message>
    <message id="valdix-cli-module-differs">
        <source>%1 %2 is not the one this program (version %3) was built with: its contents differ, and it is not loaded</source>
        <translation>%1 %2 ist nicht das, mit dem dieses Programm (Version %3) gebaut wurde: sein Inhalt weicht ab, und es wird nicht geladen</translation>
    </message>
    <message id="valdix-cli-module-missing">
        <source>%1 %2 is missing: looked for it at %3</source>
        <translation>%1 %2 fehlt: gesucht unter %3</translation>
    </message>
    <message id="valdix-cli-module-no-version">
        <source>(none)</source>
        <translation>(keine)</translation>
    </message>
    <message id="valdix-cli-module-unloadable">
        <source>%1 %2 cannot be loaded: %3</source>
        <translation>%1 %2 lässt sich nicht laden: %3</translation>
    </message>
    <message id="valdix-cli-module-version">
        <source>%1 %2 belongs to version %3, not to this program&apos;s %4</source>
        <translation>%1 %2 gehört zu Version %3, nicht zu Version %4 dieses Programms</translation>
    </message>
    <message id="valdix-cli-needs-file">
        <source>%1 needs a file</source>
        <translation>%1 braucht eine Datei</translation>
    </message>
    <message id="valdix-cli-needs-value">
        <source>%1 needs a value</source>
        <translation>%1 braucht einen Wert</translation>
    </message>
    <message id="valdix-cli-no-anchor">
        <source>%1 carries no history anchor (only a PDF report saved from a recorded run does)</source>
        <translation>%1 trägt keinen Anker der Historie (nur ein PDF-Bericht, der aus einem aufgezeichneten Lauf gespeichert wurde, trägt einen)</translation>
    </message>
    <message id="valdix-cli-no-file">
        <source>no file given</source>
        <translation>keine Datei angegeben</translation>
    </message>
    <message id="valdix-cli-no-history">
        <source>No history at %1.</source>
        <translation>Keine Historie unter %1.</translation>
    </message>
    <message id="valdix-cli-no-name">
        <source>(no name)</source>
        <translation>(ohne Namen)</translation>
    </message>
    <message id="valdix-cli-no-page">
        <source>There is no report page to save: the run had no detector record and fewer than two usable chromatograms</source>
        <translation>Es gibt keine Berichtsseite zu speichern: der Lauf hatte keine Detektoraufzeichnung und weniger als zwei verwendbare Chromatogramme</translation>
    </message>
    <message id="valdix-cli-no-report">
        <source>no report file given</source>
        <translation>keine Berichtsdatei angegeben</translation>
    </message>
    <message id="valdix-cli-no-report-module">
        <source>%1; no report can be saved</source>
        <translation>%1; kein Bericht kann gespeichert werden</translation>
    </message>
    <message id="valdix-cli-no-run-saved">
        <source>No recorded run saved %1.</source>
        <translation>Kein aufgezeichneter Lauf hat %1 gespeichert.</translation>
    </message>
    <message id="valdix-cli-no-runs">
        <source>No recorded runs in the history at %1.</source>
        <translation>Keine aufgezeichneten Läufe in der Historie %1.</translation>
    </message>
    <message id="valdix-cli-no-signature">
        <source>No signature.</source>
        <translation>Keine Signatur.</translation>
    </message>
    <message id="valdix-cli-no-signing">
        <source>This build of valdix-cli cannot sign or verify reports</source>
        <translation>Dieser Build von valdix-cli kann Berichte weder signieren noch prüfen</translation>
    </message>
    <message id="valdix-cli-p12-needed">
        <source>--p12 FILE is needed</source>
        <translation>--p12 DATEI wird benötigt</translation>
    </message>
    <message id="valdix-cli-p12-unreadable">
        <source>cannot read the certificate file %1</source>
        <translation>die Zertifikatsdatei %1 lässt sich nicht lesen</translation>
    </message>
    <message id="valdix-cli-password-argument">
        <source>a password is never taken from the command line: it is asked on the terminal, or read from standard input with --password-stdin</source>
        <translation>ein Passwort wird nie von der Befehlszeile genommen: es wird am Terminal abgefragt oder mit --password-stdin von der Standardeingabe gelesen</translation>
    </message>
    <message id="valdix-cli-password-prompt">
        <source>Password for %1: </source>
        <translation>Passwort für %1: </translation>
    </message>
    <message id="valdix-cli-program-place-unknown">
        <source>(the system does not tell where this program lies)</source>
        <translation>(das System teilt nicht mit, wo dieses Programm liegt)</translation>
    </message>
    <message id="valdix-cli-report-extension">
        <source>--report: the file name must end in .pdf, .rtf, .html or .htm: %1</source>
        <translation>--report: der Dateiname muss auf .pdf, .rtf, .html oder .htm enden: %1</translation>
    </message>
    <message id="valdix-cli-report-from-run">
        <source>from the run %1</source>
        <translation>aus dem Lauf %1</translation>
    </message>
    <message id="valdix-cli-report-module">
        <source>The report module</source>
        <translation>Das Berichtsmodul</translation>
    </message>
    <message id="valdix-cli-report-module-absent">
        <source>The report module was not loaded</source>
        <translation>Das Berichtsmodul wurde nicht geladen</translation>
    </message>
    <message id="valdix-cli-report-no-history">
        <source>No history at %1: no run is known for %2</source>
        <translation>Keine Historie unter %1: kein Lauf ist bekannt für %2</translation>
    </message>
    <message id="valdix-cli-report-not-recorded">
        <source>the saved report was not recorded in the history. %1</source>
        <translation>der gespeicherte Bericht wurde nicht in die Historie eingetragen. %1</translation>
    </message>
    <message id="valdix-cli-report-run">
        <source>Run #%1 of %2, recorded %3 (run %4), saved %5</source>
        <translation>Lauf Nr. %1 von %2, aufgezeichnet %3 (Lauf %4), hat %5 gespeichert</translation>
    </message>
    <message id="valdix-cli-report-run-none">
        <source>No run of the history at %1 saved %2</source>
        <translation>Kein Lauf der Historie %1 hat %2 gespeichert</translation>
    </message>
    <message id="valdix-cli-report-run-unknown">
        <source>from a run that is not in the history (run %1)</source>
        <translation>aus einem Lauf, der nicht in der Historie steht (Lauf %1)</translation>
    </message>
    <message id="valdix-cli-report-saved">
        <source>%1 was saved on %2 by %3</source>
        <translation>%1 wurde am %2 von %3 gespeichert</translation>
    </message>
    <message id="valdix-cli-report-saved-as">
        <source>%1 was saved as %2 on %3 by %4</source>
        <translation>%1 wurde als %2 am %3 von %4 gespeichert</translation>
    </message>
    <message id="valdix-cli-report-unknown">
        <source>No recorded run saved %1 (SHA-256 %2).</source>
        <translation>Kein aufgezeichneter Lauf hat %1 gespeichert (SHA-256 %2).</translation>
    </message>
    <message id="valdix-cli-report-unreadable">
        <source>cannot read the report %1</source>
        <translation>der Bericht %1 lässt sich nicht lesen</translation>
    </message>
    <message id="valdix-cli-report-unsigned">
        <source>the report carries no signature</source>
        <translation>der Bericht trägt keine Signatur</translation>
    </message>
    <message id="valdix-cli-reports-empty-name">
        <source>--reports: an empty file name</source>
        <translation>--reports: ein leerer Dateiname</translation>
    </message>
    <message id="valdix-cli-reports-none">
        <source>--reports needs at least one report file</source>
        <translation>--reports braucht mindestens eine Berichtsdatei</translation>
    </message>
    <message id="valdix-cli-run-not-recorded">
        <source>the run was not recorded in the history. %1</source>
        <translation>der Lauf wurde nicht in die Historie eingetragen. %1</translation>
    </message>
    <message id="valdix-cli-settings-empty">
        <source>The settings file %1 holds none of the sections %2 and no SN</source>
        <translation>Die Einstellungsdatei %1 enthält keinen der Abschnitte %2 und keine SN</translation>
    </message>
    <message id="valdix-cli-settings-unreadable">
        <source>Cannot read the settings file %1</source>
        <translation>Die Einstellungsdatei %1 lässt sich nicht lesen</translation>
    </message>
    <message id="valdix-cli-signature-chained">
        <source>chains to a trust anchor</source>
        <translation>führt zu einem Vertrauensanker</translation>
    </message>
    <message id="valdix-cli-signature-intact">
        <source>intact</source>
        <translation>unversehrt</translation>
    </message>
    <message id="valdix-cli-signature-not-intact">
        <source>NOT INTACT: %1</source>
        <translation>NICHT UNVERSEHRT: %1</translation>
    </message>
    <message id="valdix-cli-signatures-intact">
        <source>Every signature is intact and trusted.</source>
        <translation>Jede Signatur ist unversehrt und vertrauenswürdig.</translation>
    </message>
    <message id="valdix-cli-signed">
        <source>Signed %1: %2 %3, %4</source>
        <translation>Signiert %1: %2 %3, %4</translation>
    </message>
    <message id="valdix-cli-signed-by">
        <source>Signed by</source>
        <translation>Signiert von</translation>
    </message>
    <message id="valdix-cli-signer-subject">
        <source>subject %1</source>
        <translation>Inhaber %1</translation>
    </message>
    <message id="valdix-cli-signing-module">
        <source>The signing module</source>
        <translation>Das Signaturmodul</translation>
    </message>
    <message id="valdix-cli-signing-not-recorded">
        <source>the signing was not recorded in the history: %1</source>
        <translation>die Signatur wurde nicht in die Historie eingetragen: %1</translation>
    </message>
    <message id="valdix-cli-signing-recorded">
        <source>recorded in the history as entry #%1 of %2</source>
        <translation>in die Historie eingetragen als Eintrag Nr. %1 von %2</translation>
    </message>
    <message id="valdix-cli-since-not-date">
        <source>--since: not a date (YYYY-MM-DD or YYYY-MM-DDTHH:MM:SS, UTC): %1</source>
        <translation>--since: kein Datum (YYYY-MM-DD oder YYYY-MM-DDTHH:MM:SS, UTC): %1</translation>
    </message>
    <message id="valdix-cli-unexpected-argument">
        <source>unexpected argument %1</source>
        <translation>unerwartetes Argument %1</translation>
    </message>
    <message id="valdix-cli-unknown-option">
        <source>unknown option %1</source>
        <translation>unbekannte Option %1</translation>
    </message>
    <message id="valdix-cli-unsigned-report">
        <source>the unsigned report (SHA-256 %1)</source>
        <translation>den unsignierten Bericht (SHA-256 %1)</translation>
    </message>
    <message id="valdix-cli-usage">
        <source>usage: valdix-cli [--settings FILE] [--sn SERIAL] [--json] [--report FILE]
                  [--blank FILE] [--detector FILE] [--description FILE]
                  [--export-aia DIR] [--no-history] PATH...
       valdix-cli history [--settings FILE] [--sn SERIAL] [--since DATE] [--json|--csv]
       valdix-cli history [--settings FILE] verify [--reports FILE...]
                  [--anchors FILE]
       valdix-cli history [--settings FILE] anchor
       valdix-cli history [--settings FILE] find-report FILE
       valdix-cli sign [--settings FILE] --p12 FILE
                  --meaning performed|reviewed|approved [--password-stdin] REPORT.pdf
       valdix-cli verify-report [--settings FILE] [--trust FILE.pem] REPORT.pdf
  PATH...          chromatogram files (*.chr, AIA/ANDI *.cdf) and at most one
                   detector file (*.det)
  --settings FILE  INI file with the sections of the settings store
                   (default: the user&apos;s own settings)
  --sn SERIAL      chromatograph serial number (default: the stored one)
  --json           print the results as one JSON object
  --report FILE    save the report; the format follows the extension
                   (.pdf, .rtf, .html or .htm)
  --blank FILE     the blank run for the system suitability&apos;s noise; it is
                   listed and loaded like the PATHs (added at the end if absent)
  --detector FILE  the detector&apos;s zero-signal record, in any format; listed and
                   loaded like the PATHs (added at the end if absent)
  --description FILE  INI file with a [Description] section (FlowRate, Wavelength,
                   SampleVolume, Operator, SampleName, EluentA, EluentB,
                   ColumnNumber, ColumnDescription, Temperature, Pressure,
                   MeasureTime, TwoBeam, LowerCell, Linearity, Gradient,
                   SignalFactor) for what the files do not carry (AIA files);
                   a value a file holds wins, one that contradicts it is refused
  --export-aia DIR write every loaded record as an AIA/ANDI file (*.cdf) into DIR
  --no-history     do not record the run in the qualification history
history            the recorded runs, newest first (DATE in UTC: YYYY-MM-DD);
                   the store is named in the settings&apos; [History] Connection
                   (a libpq connection string or service name), else the
                   user&apos;s own file; ConnectTimeout, LockTimeout and
                   StatementTimeout there: seconds a server may keep a run
                   waiting (default 10, 15 and 60)
history verify     checks the database and every hash chain, and names the
                   first broken entry; --reports: against the chain heads saved
                   PDF reports carry; --anchors: against the lines of a logbook
history anchor     the chain heads in a short form for a logbook
history find-report FILE  the run that saved the report FILE
sign               signs a saved PDF report in place; the key&apos;s password is asked
                   on the terminal, or read from standard input (--password-stdin);
                   the settings&apos; [Signatures] TrustAnchors names the CA certificates
verify-report      lists every signature and the run of the report; --trust
                   gives the CA certificates in place of TrustAnchors
exit status: 0 run completed, 1 settings or report failed, 2 usage error,
  3 run completed but not recorded in the history (results printed);
  verify, anchor and find-report: 0 intact or found, 1 broken, not found or
  failed; sign: 0 signed and recorded; verify-report: 0 only when every
  signature is intact
</source>
        <translation>Aufruf: valdix-cli [--settings DATEI] [--sn SERIENNR] [--json] [--report DATEI]
                  [--blank DATEI] [--detector DATEI] [--description DATEI]
                  [--export-aia ORDNER] [--no-history] PFAD...
       valdix-cli history [--settings DATEI] [--sn SERIENNR] [--since DATUM] [--json|--csv]
       valdix-cli history [--settings DATEI] verify [--reports DATEI...]
                  [--anchors DATEI]
       valdix-cli history [--settings DATEI] anchor
       valdix-cli history [--settings DATEI] find-report DATEI
       valdix-cli sign [--settings DATEI] --p12 DATEI
                  --meaning performed|reviewed|approved [--password-stdin] BERICHT.pdf
       valdix-cli verify-report [--settings DATEI] [--trust DATEI.pem] BERICHT.pdf
  PFAD...          Chromatogrammdateien (*.chr, AIA/ANDI *.cdf) und höchstens
                   eine Detektordatei (*.det)
  --settings DATEI INI-Datei mit den Abschnitten des Einstellungsspeichers
                   (Vorgabe: die eigenen Einstellungen des Benutzers)
  --sn SERIENNR    Seriennummer des Chromatographen (Vorgabe: die gespeicherte)
  --json           die Ergebnisse als ein JSON-Objekt ausgeben
  --report DATEI   den Bericht speichern; das Format folgt der Endung
                   (.pdf, .rtf, .html oder .htm)
  --blank DATEI    der Blindlauf für das Rauschen der Systemeignung; er wird
                   wie die PFADe aufgelistet und geladen (am Ende ergänzt,
                   falls er fehlt)
  --detector DATEI die Nullsignal-Aufzeichnung des Detektors, in jedem Format;
                   wie die PFADe aufgelistet und geladen (am Ende ergänzt,
                   falls sie fehlt)
  --description DATEI  INI-Datei mit einem Abschnitt [Description] (FlowRate,
                   Wavelength, SampleVolume, Operator, SampleName, EluentA,
                   EluentB, ColumnNumber, ColumnDescription, Temperature,
                   Pressure, MeasureTime, TwoBeam, LowerCell, Linearity,
                   Gradient, SignalFactor) für das, was die Dateien nicht
                   enthalten (AIA-Dateien); ein Wert aus einer Datei gilt, ein
                   ihm widersprechender wird abgewiesen
  --export-aia ORDNER  jede geladene Aufzeichnung als AIA/ANDI-Datei (*.cdf)
                   in ORDNER schreiben
  --no-history     den Lauf nicht in die Qualifizierungshistorie eintragen
history            die aufgezeichneten Läufe, die neuesten zuerst (DATUM in UTC:
                   JJJJ-MM-TT); der Speicher steht in [History] Connection der
                   Einstellungen (eine libpq-Verbindungszeichenkette oder ein
                   Dienstname), sonst die eigene Datei des Benutzers;
                   ConnectTimeout, LockTimeout und StatementTimeout dort:
                   Sekunden, die ein Server einen Lauf warten lassen darf
                   (Vorgabe 10, 15 und 60)
history verify     prüft die Datenbank und jede Hash-Kette und nennt den ersten
                   beschädigten Eintrag; --reports: gegen die Kettenköpfe, die
                   gespeicherte PDF-Berichte tragen; --anchors: gegen die
                   Zeilen eines Logbuchs
history anchor     die Kettenköpfe in Kurzform für ein Logbuch
history find-report DATEI  der Lauf, der den Bericht DATEI gespeichert hat
sign               signiert einen gespeicherten PDF-Bericht an Ort und Stelle;
                   das Passwort des Schlüssels wird am Terminal abgefragt oder
                   von der Standardeingabe gelesen (--password-stdin);
                   [Signatures] TrustAnchors der Einstellungen nennt die
                   CA-Zertifikate
verify-report      listet jede Signatur und den Lauf des Berichts auf; --trust
                   gibt die CA-Zertifikate anstelle von TrustAnchors an
Rückgabewert: 0 Lauf abgeschlossen, 1 Einstellungen oder Bericht fehlgeschlagen,
  2 Aufruffehler, 3 Lauf abgeschlossen, aber nicht in der Historie eingetragen
  (Ergebnisse ausgegeben); verify, anchor und find-report: 0 unversehrt oder
  gefunden, 1 beschädigt, nicht gefunden oder fehlgeschlagen; sign: 0 signiert
  und eingetragen; verify-report: 0 nur, wenn jede Signatur unversehrt ist
</translation>
    </message>
    <message id="valdix-cli-verify-anchor">
        <source>the anchor %1 of %2: %3</source>
        <translation>der Anker %1 aus %2: %3</translation>
    </message>
    <message id="valdix-cli-verify-database">
        <source>the database: %1</source>
        <translation>die Datenbank: %1</translation>
    </message>
    <message id="valdix-cli-verify-entry">
        <source>%1, entry %2</source>
        <translation>%1, Eintrag %2</translation>
    </message>
    <message id="valdix-cli-verify-failed">
        <source>FAILED: %1</source>
        <translation>FEHLGESCHLAGEN: %1</translation>
    </message>
    <message id="valdix-cli-verify-recorded">
        <source>%1 (recorded %2)</source>
        <translation>%1 (aufgezeichnet %2)</translation>
    </message>
    <message id="valdix-cli-verify-serial">
        <source>serial number &quot;%1&quot;</source>
        <translation>Seriennummer „%1“</translation>
    </message>
    <message id="valdix-cli-warning">
        <source>warning: %1</source>
        <translation>Warnung: %1</translation>
    </message>
    <message id="valdix-history-anchor-chain-gone">
        <source>the serial number&apos;s chain is not in the history (removed, or the history was put back from an older copy)</source>
        <translation>die Kette der Seriennummer steht nicht in der Historie (entfernt, oder die Historie wurde aus einer älteren Kopie zurückgespielt)</translation>
    </message>
    <message id="valdix-history-anchor-cut">
        <source>entry %1 is missing: the chain now ends at entry %2 (entries were cut off, or the history was put back from an older copy)</source>
        <translation>Eintrag %1 fehlt: die Kette endet jetzt bei Eintrag %2 (Einträge wurden abgeschnitten, oder die Historie wurde aus einer älteren Kopie zurückgespielt)</translation>
    </message>
    <message id="valdix-history-anchor-heading">
        <source>Heads of the history at %1, %2 (serial number, #entry, first hash digits):</source>
        <translation>Kettenköpfe der Historie %1, %2 (Seriennummer, #Eintrag, erste Hash-Ziffern):</translation>
    </message>
    <message id="valdix-history-anchor-line">
        <source>%1 line %2</source>
        <translation>%1 Zeile %2</translation>
    </message>
    <message id="valdix-history-anchor-rewritten">
        <source>entry %1 is no longer the one recorded then (the history was rewritten from there or before)</source>
        <translation>Eintrag %1 ist nicht mehr der damals aufgezeichnete (die Historie wurde ab dort oder früher neu geschrieben)</translation>
    </message>
    <message id="valdix-history-chain-broken">
        <source>it does not follow the entry before it (hash chain broken)</source>
        <translation>er folgt nicht auf den Eintrag davor (Hash-Kette gebrochen)</translation>
    </message>
    <message id="valdix-history-columns-differ">
        <source>its listed columns differ from its recorded contents</source>
        <translation>seine aufgelisteten Spalten weichen von seinem aufgezeichneten Inhalt ab</translation>
    </message>
    <message id="valdix-history-constraint-missing">
        <source>the constraint %1 of %2 is missing</source>
        <translation>die Einschränkung %1 von %2 fehlt</translation>
    </message>
    <message id="valdix-history-entries-all-missing">
        <source>its %1 entries are missing</source>
        <translation>alle %1 Einträge der Kette fehlen</translation>
    </message>
    <message id="valdix-history-entries-missing">
        <source>entries %1 to %2 are missing</source>
        <translation>die Einträge %1 bis %2 fehlen</translation>
    </message>
    <message id="valdix-history-entry-before-missing">
        <source>entry %1 before it is missing</source>
        <translation>der Eintrag %1 davor fehlt</translation>
    </message>
    <message id="valdix-history-entry-not-canonical">
        <source>its contents are not a history entry in canonical form</source>
        <translation>sein Inhalt ist kein Eintrag der Historie in kanonischer Form</translation>
    </message>
    <message id="valdix-history-hash-mismatch">
        <source>its contents do not match its hash (changed after it was recorded)</source>
        <translation>sein Inhalt passt nicht zu seinem Hash (nach der Aufzeichnung verändert)</translation>
    </message>
    <message id="valdix-history-head-mismatch">
        <source>the chain head does not match its last entry</source>
        <translation>der Kettenkopf passt nicht zu ihrem letzten Eintrag</translation>
    </message>
    <message id="valdix-history-integrity">
        <source>the database&apos;s integrity check reports: %1</source>
        <translation>die Integritätsprüfung der Datenbank meldet: %1</translation>
    </message>
    <message id="valdix-history-integrity-incomplete">
        <source>the database&apos;s integrity check cannot complete: %1</source>
        <translation>die Integritätsprüfung der Datenbank kann nicht abgeschlossen werden: %1</translation>
    </message>
    <message id="valdix-history-libpq-symbol">
        <source>the PostgreSQL client library %1 has no %2</source>
        <translation>der PostgreSQL-Clientbibliothek %1 fehlt %2</translation>
    </message>
    <message id="valdix-history-libpq-unloadable">
        <source>the PostgreSQL client library %1 cannot be loaded (%2)</source>
        <translation>die PostgreSQL-Clientbibliothek %1 lässt sich nicht laden (%2)</translation>
    </message>
    <message id="valdix-history-list-drift">
        <source>drift</source>
        <translation>Drift</translation>
    </message>
    <message id="valdix-history-list-noise">
        <source>noise</source>
        <translation>Rauschen</translation>
    </message>
    <message id="valdix-history-list-reports">
        <source>reports %1</source>
        <translation>Berichte %1</translation>
    </message>
    <message id="valdix-history-list-rsd-area">
        <source>RSD S</source>
        <translation>RSD S</translation>
    </message>
    <message id="valdix-history-list-rsd-time">
        <source>RSD t</source>
        <translation>RSD t</translation>
    </message>
    <message id="valdix-history-list-signatures">
        <source>signatures %1</source>
        <translation>Signaturen %1</translation>
    </message>
    <message id="valdix-history-newer">
        <source>The history at %1 was written by a newer version of the program</source>
        <translation>Die Historie %1 wurde von einer neueren Version des Programms geschrieben</translation>
    </message>
    <message id="valdix-history-no-head">
        <source>the chain has no head</source>
        <translation>die Kette hat keinen Kopf</translation>
    </message>
    <message id="valdix-history-no-postgres">
        <source>this build of Valdix keeps its history in SQLite only; a PostgreSQL history needs the Linux build</source>
        <translation>dieser Build von Valdix führt seine Historie nur in SQLite; eine Historie in PostgreSQL braucht den Linux-Build</translation>
    </message>
    <message id="valdix-history-none">
        <source>There is no history at %1</source>
        <translation>Es gibt keine Historie unter %1</translation>
    </message>
    <message id="valdix-history-not-anchor">
        <source>%1 is not an anchor (serial number, #entry, at least %2 hash digits): %3</source>
        <translation>%1 ist kein Anker (Seriennummer, #Eintrag, mindestens %2 Hash-Ziffern): %3</translation>
    </message>
    <message id="valdix-history-not-canonical">
        <source>The history at %1 was not written: the entry could not be put in its canonical form</source>
        <translation>Die Historie %1 wurde nicht geschrieben: der Eintrag ließ sich nicht in seine kanonische Form bringen</translation>
    </message>
    <message id="valdix-history-not-judged">
        <source>not judged</source>
        <translation>nicht bewertet</translation>
    </message>
    <message id="valdix-history-not-opened">
        <source>The history at %1 cannot be opened: %2</source>
        <translation>Die Historie %1 lässt sich nicht öffnen: %2</translation>
    </message>
    <message id="valdix-history-not-read-written">
        <source>The history at %1 cannot be read or written: %2</source>
        <translation>Die Historie %1 lässt sich nicht lesen oder schreiben: %2</translation>
    </message>
    <message id="valdix-history-not-written">
        <source>The history at %1 cannot be written: %2</source>
        <translation>Die Historie %1 lässt sich nicht schreiben: %2</translation>
    </message>
    <message id="valdix-history-out-of-memory">
        <source>out of memory</source>
        <translation>kein Speicher mehr frei</translation>
    </message>
    <message id="valdix-history-out-of-order">
        <source>it is out of order: entry %1 was expected here</source>
        <translation>er steht außer der Reihe: hier wurde Eintrag %1 erwartet</translation>
    </message>
    <message id="valdix-history-path-invalid">
        <source>the path is not valid</source>
        <translation>der Pfad ist ungültig</translation>
    </message>
    <message id="valdix-history-pg-connect-timeout">
        <source>the server did not answer within the connect timeout of %1 s</source>
        <translation>der Server hat nicht innerhalb der Verbindungszeitgrenze von %1 s geantwortet</translation>
    </message>
    <message id="valdix-history-pg-database">
        <source>database %1</source>
        <translation>Datenbank %1</translation>
    </message>
    <message id="valdix-history-pg-lock-timeout">
        <source>another connection has held the chain for longer than the lock timeout of %1 s</source>
        <translation>eine andere Verbindung hält die Kette länger als die Sperrzeitgrenze von %1 s</translation>
    </message>
    <message id="valdix-history-pg-may-change">
        <source>may change or delete the history&apos;s entries</source>
        <translation>Einträge der Historie ändern oder löschen darf</translation>
    </message>
    <message id="valdix-history-pg-no-answer">
        <source>the server did not answer within %1 s (the statement timeout and %2 s for the way there and back)</source>
        <translation>der Server hat nicht innerhalb von %1 s geantwortet (die Anweisungszeitgrenze und %2 s für Hin- und Rückweg)</translation>
    </message>
    <message id="valdix-history-pg-owner">
        <source>owns the history&apos;s tables</source>
        <translation>die Tabellen der Historie besitzt</translation>
    </message>
    <message id="valdix-history-pg-port">
        <source>port %1</source>
        <translation>Port %1</translation>
    </message>
    <message id="valdix-history-pg-powerful-user">
        <source>The history at %1 is opened as the user %2, who %3: the database&apos;s refusal of changes does not hold against this user. Connect as a writer role that may only insert and read entries (see the README).</source>
        <translation>Die Historie %1 ist als Benutzer %2 geöffnet, der %3: die Sperre der Datenbank gegen Änderungen gilt gegen diesen Benutzer nicht. Verbinden Sie sich als Schreiberrolle, die Einträge nur einfügen und lesen darf (siehe README).</translation>
    </message>
    <message id="valdix-history-pg-server">
        <source>server %1</source>
        <translation>Server %1</translation>
    </message>
    <message id="valdix-history-pg-statement-timeout">
        <source>the server did not finish within the statement timeout of %1 s</source>
        <translation>der Server ist nicht innerhalb der Anweisungszeitgrenze von %1 s fertig geworden</translation>
    </message>
    <message id="valdix-history-pg-superuser">
        <source>is a superuser</source>
        <translation>ein Superuser ist</translation>
    </message>
    <message id="valdix-history-pg-user">
        <source>user %1</source>
        <translation>Benutzer %1</translation>
    </message>
    <message id="valdix-history-report-no-run">
        <source>the history at %1 has no run that saved this report (SHA-256 %2)</source>
        <translation>die Historie %1 hat keinen Lauf, der diesen Bericht gespeichert hat (SHA-256 %2)</translation>
    </message>
    <message id="valdix-history-report-unreadable">
        <source>The saved report %1 cannot be read back.</source>
        <translation>Der gespeicherte Bericht %1 lässt sich nicht zurücklesen.</translation>
    </message>
    <message id="valdix-history-run-not-in-chain">
        <source>it names a run that is not in the chain before it</source>
        <translation>er nennt einen Lauf, der nicht in der Kette vor ihm steht</translation>
    </message>
    <message id="valdix-history-timeout-setting">
        <source>The value %1 of the section %2 must be a whole number of seconds from 1 to %3, not &quot;%4&quot;</source>
        <translation>Der Wert %1 des Abschnitts %2 muss eine ganze Zahl von Sekunden von 1 bis %3 sein, nicht „%4“</translation>
    </message>
    <message id="valdix-history-trigger-changed">
        <source>the trigger %1 is not the one the program made</source>
        <translation>der Trigger %1 ist nicht der, den das Programm angelegt hat</translation>
    </message>
    <message id="valdix-history-trigger-disabled">
        <source>the trigger %1 that refuses changes to entries is disabled</source>
        <translation>der Trigger %1, der Änderungen an Einträgen verweigert, ist abgeschaltet</translation>
    </message>
    <message id="valdix-history-trigger-missing">
        <source>the trigger %1 that refuses changes to entries is missing</source>
        <translation>der Trigger %1, der Änderungen an Einträgen verweigert, fehlt</translation>
    </message>
    <message id="valdix-settings-type">
        <source>Invalid data type for &apos;%1&apos;</source>
        <translation>Ungültiger Datentyp für „%1“</translation>
    </message>
    <message id="valdix-settings-unreadable">
        <source>Failed to read the settings from %1</source>
        <translation>Die Einstellungen aus %1 ließen sich nicht lesen</translation>
    </message>
    <message id="valdix-settings-unwritable">
        <source>Failed to set data for &apos;%1&apos;
%2 in &apos;%3&apos;</source>
        <translation>Daten für „%1“ ließen sich nicht schreiben
%2 in „%3“</translation>
    </message>
    <message id="valdix-cli-report-not-saved">
        <source>The report could not be saved</source>
        <translation>Der Bericht ließ sich nicht speichern</translation>
    </message>
    <message id="valdix-history-anchor-deleted">
        <source>entry %1 is missing although the chain goes on to entry %2 (it was deleted)</source>
        <translation>Eintrag %1 fehlt, obwohl die Kette bis Eintrag %2 weitergeht (er wurde gelöscht)</translation>
    </message>
    <message id="valdix-aia-bad-delay">
        <source>actual_delay_time is no time a signal can start at</source>
        <translation>actual_delay_time ist keine Zeit, zu der ein Signal beginnen kann</translation>
    </message>
    <message id="valdix-aia-bad-interval">
        <source>actual_sampling_interval is no usable time between two samples</source>
        <translation>actual_sampling_interval ist kein brauchbarer Abstand zwischen zwei Messpunkten</translation>
    </message>
    <message id="valdix-aia-damaged">
        <source>this netCDF file is damaged: %1</source>
        <translation>diese netCDF-Datei ist beschädigt: %1</translation>
    </message>
    <message id="valdix-aia-delay-nan">
        <source>actual_delay_time is not a number</source>
        <translation>actual_delay_time ist keine Zahl</translation>
    </message>
    <message id="valdix-aia-file-unit">
        <source>file unit</source>
        <translation>Einheit der Datei</translation>
    </message>
    <message id="valdix-aia-no-interval">
        <source>actual_sampling_interval is missing or not a time above 0</source>
        <translation>actual_sampling_interval fehlt oder ist keine Zeit über 0</translation>
    </message>
    <message id="valdix-aia-no-ordinate">
        <source>this netCDF file holds no ordinate_values: it is no AIA chromatogram</source>
        <translation>diese netCDF-Datei enthält keine ordinate_values: sie ist kein AIA-Chromatogramm</translation>
    </message>
    <message id="valdix-aia-not-uniform">
        <source>the signal is not sampled at equal intervals (uniform_sampling_flag N): resample it on export</source>
        <translation>das Signal ist nicht in gleichen Abständen abgetastet (uniform_sampling_flag N): beim Export neu abtasten</translation>
    </message>
    <message id="valdix-aia-ordinate-text">
        <source>ordinate_values holds text, not numbers</source>
        <translation>ordinate_values enthält Text statt Zahlen</translation>
    </message>
    <message id="valdix-aia-scale-nan">
        <source>ordinate_values has a scale_factor or add_offset that is not a number</source>
        <translation>scale_factor oder add_offset von ordinate_values ist keine Zahl</translation>
    </message>
    <message id="valdix-aia-too-long">
        <source>ordinate_values holds more values than a record can</source>
        <translation>ordinate_values enthält mehr Werte, als eine Aufzeichnung fassen kann</translation>
    </message>
    <message id="valdix-aia-unit">
        <source>the signal unit &quot;%1&quot; is no absorbance (AU, mAU, uAU): give the run description&apos;s SignalFactor in AU per %2</source>
        <translation>die Signaleinheit „%1“ ist keine Extinktion (AU, mAU, uAU): geben Sie in der Laufbeschreibung SignalFactor in AU je %2 an</translation>
    </message>
    <message id="valdix-aia-value-nan">
        <source>ordinate value %1 is not a number</source>
        <translation>der Ordinatenwert %1 ist keine Zahl</translation>
    </message>
    <message id="valdix-description-factor-value">
        <source>must be a number of AU above 0</source>
        <translation>muss eine Zahl in AU über 0 sein</translation>
    </message>
    <message id="valdix-description-flag">
        <source>must be 0 or 1</source>
        <translation>muss 0 oder 1 sein</translation>
    </message>
    <message id="valdix-description-flow">
        <source>the run description gives FlowRate %1 ul/min, the file %2 ul/min</source>
        <translation>die Laufbeschreibung gibt FlowRate %1 µl/min an, die Datei %2 µl/min</translation>
    </message>
    <message id="valdix-description-flow-value">
        <source>must be a whole number of ul/min above 0</source>
        <translation>muss eine ganze Zahl in µl/min über 0 sein</translation>
    </message>
    <message id="valdix-description-line">
        <source>line %1: </source>
        <translation>Zeile %1: </translation>
    </message>
    <message id="valdix-description-measure-time">
        <source>the run description&apos;s MeasureTime %1 s is no measurement time of the detector with its TwoBeam and Linearity</source>
        <translation>MeasureTime %1 s aus der Laufbeschreibung ist keine Messzeit des Detektors bei seinen Werten TwoBeam und Linearity</translation>
    </message>
    <message id="valdix-description-no-equals">
        <source>no &quot;=&quot; in &quot;%1&quot;</source>
        <translation>kein „=“ in „%1“</translation>
    </message>
    <message id="valdix-description-no-section">
        <source>there is no [Description] section</source>
        <translation>es gibt keinen Abschnitt [Description]</translation>
    </message>
    <message id="valdix-description-pressure-value">
        <source>must be a number (MPa)</source>
        <translation>muss eine Zahl sein (MPa)</translation>
    </message>
    <message id="valdix-description-section">
        <source>a section name without &quot;]&quot;</source>
        <translation>ein Abschnittsname ohne „]“</translation>
    </message>
    <message id="valdix-description-step">
        <source>the step &quot;%1&quot; is not volume:percentB:flow in whole numbers</source>
        <translation>der Schritt „%1“ hat nicht die Form Volumen:ProzentB:Fluss in ganzen Zahlen</translation>
    </message>
    <message id="valdix-description-steps">
        <source>more than %1 steps</source>
        <translation>mehr als %1 Schritte</translation>
    </message>
    <message id="valdix-description-temperature-value">
        <source>must be a number (degrees C)</source>
        <translation>muss eine Zahl sein (°C)</translation>
    </message>
    <message id="valdix-description-time-value">
        <source>must be a number of seconds above 0</source>
        <translation>muss eine Zahl von Sekunden über 0 sein</translation>
    </message>
    <message id="valdix-description-unknown-field">
        <source>is not known</source>
        <translation>ist nicht bekannt</translation>
    </message>
    <message id="valdix-description-unknown-key">
        <source>the key %1 is not known</source>
        <translation>der Schlüssel %1 ist nicht bekannt</translation>
    </message>
    <message id="valdix-description-volume">
        <source>the run description gives SampleVolume %1 ul, the file %2 ul</source>
        <translation>die Laufbeschreibung gibt SampleVolume %1 µl an, die Datei %2 µl</translation>
    </message>
    <message id="valdix-description-volume-value">
        <source>must be a whole number of ul</source>
        <translation>muss eine ganze Zahl in µl sein</translation>
    </message>
    <message id="valdix-description-wavelength">
        <source>the run description gives Wavelength %1 nm, the file %2 nm</source>
        <translation>die Laufbeschreibung gibt Wavelength %1 nm an, die Datei %2 nm</translation>
    </message>
    <message id="valdix-description-wavelength-none">
        <source>the run description gives Wavelength %1 nm, the file none</source>
        <translation>die Laufbeschreibung gibt Wavelength %1 nm an, die Datei keine</translation>
    </message>
    <message id="valdix-description-wavelength-value">
        <source>must be a whole number of nm above 0</source>
        <translation>muss eine ganze Zahl in nm über 0 sein</translation>
    </message>
    <message id="valdix-export-cannot-write">
        <source>cannot write %1: %2</source>
        <translation>%1 lässt sich nicht schreiben: %2</translation>
    </message>
    <message id="valdix-export-no-name">
        <source>cannot export %1: no file name to write</source>
        <translation>%1 lässt sich nicht exportieren: kein Dateiname zum Schreiben</translation>
    </message>
    <message id="valdix-export-no-signal">
        <source>cannot export %1: it holds no signal at %2 nm</source>
        <translation>%1 lässt sich nicht exportieren: die Datei enthält kein Signal bei %2 nm</translation>
    </message>
    <message id="valdix-export-not-loaded">
        <source>cannot export %1: it did not load (status %2)</source>
        <translation>%1 lässt sich nicht exportieren: die Datei wurde nicht geladen (Status %2)</translation>
    </message>
    <message id="valdix-export-onto-itself">
        <source>cannot export %1 onto itself</source>
        <translation>%1 lässt sich nicht auf sich selbst exportieren</translation>
    </message>
    <message id="valdix-fit-annex">
        <source> (annex)</source>
        <translation> (Anhang)</translation>
    </message>
    <message id="valdix-fit-more">
        <source>%1 and %2 more</source>
        <translation>%1 und %2 weitere</translation>
    </message>
    <message id="valdix-netcdf-4">
        <source>netCDF-4 files are not supported; export as netCDF classic</source>
        <translation>netCDF-4-Dateien werden nicht unterstützt; als netCDF classic exportieren</translation>
    </message>
    <message id="valdix-netcdf-5">
        <source>64-bit data netCDF files (CDF-5) are not supported; export as netCDF classic</source>
        <translation>netCDF-Dateien mit 64-Bit-Daten (CDF-5) werden nicht unterstützt; als netCDF classic exportieren</translation>
    </message>
    <message id="valdix-netcdf-a-dimension">
        <source>a dimension</source>
        <translation>eine Dimension</translation>
    </message>
    <message id="valdix-netcdf-a-variable">
        <source>a variable</source>
        <translation>eine Variable</translation>
    </message>
    <message id="valdix-netcdf-attribute">
        <source>attribute %1</source>
        <translation>Attribut %1</translation>
    </message>
    <message id="valdix-netcdf-bad">
        <source>%1 (header byte %2)</source>
        <translation>%1 (Byte %2 des Kopfes)</translation>
    </message>
    <message id="valdix-netcdf-claims-more">
        <source>%1 claims more values than the file holds</source>
        <translation>%1 beansprucht mehr Werte, als die Datei enthält</translation>
    </message>
    <message id="valdix-netcdf-cut">
        <source>the file ends inside %1 (at byte %2 of %3)</source>
        <translation>die Datei endet vorzeitig (%1, bei Byte %2 von %3)</translation>
    </message>
    <message id="valdix-netcdf-dimensions">
        <source>the dimensions</source>
        <translation>die Dimensionen</translation>
    </message>
    <message id="valdix-netcdf-ends-past">
        <source>the values of variable %1 end at byte %2, past the end of the file (%3 bytes)</source>
        <translation>die Werte der Variablen %1 enden bei Byte %2, hinter dem Ende der Datei (%3 Bytes)</translation>
    </message>
    <message id="valdix-netcdf-fewer-records">
        <source>the file holds fewer records than its header claims (%1)</source>
        <translation>die Datei enthält weniger Datensätze, als ihr Kopf angibt (%1)</translation>
    </message>
    <message id="valdix-netcdf-globals">
        <source>the global attributes</source>
        <translation>die globalen Attribute</translation>
    </message>
    <message id="valdix-netcdf-inside-header">
        <source>%1 starts inside the header</source>
        <translation>%1 beginnt innerhalb des Kopfes</translation>
    </message>
    <message id="valdix-netcdf-no-dimension">
        <source>%1 names the dimension %2 of %3</source>
        <translation>%1 nennt die Dimension %2 von %3</translation>
    </message>
    <message id="valdix-netcdf-record-count">
        <source>the record count</source>
        <translation>die Datensatzanzahl</translation>
    </message>
    <message id="valdix-netcdf-record-inside">
        <source>%1 has the record dimension inside</source>
        <translation>%1 hat die Datensatzdimension nicht an erster Stelle</translation>
    </message>
    <message id="valdix-netcdf-second-record">
        <source>a second record dimension %1</source>
        <translation>eine zweite Datensatzdimension %1</translation>
    </message>
    <message id="valdix-netcdf-starts-past">
        <source>%1 starts at byte %2, past the end of the file (%3 bytes)</source>
        <translation>%1 beginnt bei Byte %2, hinter dem Ende der Datei (%3 Bytes)</translation>
    </message>
    <message id="valdix-netcdf-too-many">
        <source>%1 claim %2 entries, more than the file holds</source>
        <translation>%1: %2 Einträge angegeben, mehr als die Datei enthält</translation>
    </message>
    <message id="valdix-netcdf-unknown-type">
        <source>%1 has the unknown type %2</source>
        <translation>%1 hat den unbekannten Typ %2</translation>
    </message>
    <message id="valdix-netcdf-variable">
        <source>variable %1</source>
        <translation>Variable %1</translation>
    </message>
    <message id="valdix-netcdf-variable-attributes">
        <source>the attributes of a variable</source>
        <translation>die Attribute einer Variablen</translation>
    </message>
    <message id="valdix-netcdf-variables">
        <source>the variables</source>
        <translation>die Variablen</translation>
    </message>
    <message id="valdix-netcdf-version">
        <source>the netCDF version byte is %1, not 1 or 2</source>
        <translation>das Versionsbyte von netCDF ist %1, nicht 1 oder 2</translation>
    </message>
    <message id="valdix-netcdf-wrong-tag">
        <source>a wrong tag for %1</source>
        <translation>ein falsches Kennzeichen: %1</translation>
    </message>
    <message id="valdix-password-no-console">
        <source>There is no console to ask for the password; give it with --password-stdin</source>
        <translation>Es gibt keine Konsole, um nach dem Passwort zu fragen; geben Sie es mit --password-stdin an</translation>
    </message>
    <message id="valdix-password-no-terminal">
        <source>There is no terminal to ask for the password; give it with --password-stdin</source>
        <translation>Es gibt kein Terminal, um nach dem Passwort zu fragen; geben Sie es mit --password-stdin an</translation>
    </message>
    <message id="valdix-password-too-long">
        <source>The password is longer than 1023 bytes</source>
        <translation>Das Passwort ist länger als 1023 Bytes</translation>
    </message>
    <message id="valdix-report-cannot-save">
        <source>Cannot save %1: %2</source>
        <translation>%1 lässt sich nicht speichern: %2</translation>
    </message>
    <message id="valdix-report-invalid-name">
        <source>the file name is not valid</source>
        <translation>der Dateiname ist ungültig</translation>
    </message>
    <message id="valdix-report-no-file-name">
        <source>No file name was given for the report</source>
        <translation>Für den Bericht wurde kein Dateiname angegeben</translation>
    </message>
    <message id="valdix-report-no-page">
        <source>The report has no page to show</source>
        <translation>Der Bericht hat keine Seite zum Anzeigen</translation>
    </message>
    <message id="valdix-run-no-description">
        <source>the first chromatogram used has no complete run description (operator, eluents, column number)</source>
        <translation>das erste verwendete Chromatogramm hat keine vollständige Laufbeschreibung (Bediener, Eluenten, Säulennummer)</translation>
    </message>
    <message id="valdix-save-block-device">
        <source>a block device</source>
        <translation>ein Blockgerät</translation>
    </message>
    <message id="valdix-save-cannot-create">
        <source>cannot create a file in its folder (%1)</source>
        <translation>in ihrem Ordner lässt sich keine Datei anlegen (%1)</translation>
    </message>
    <message id="valdix-save-character-device">
        <source>a character device</source>
        <translation>ein zeichenorientiertes Gerät</translation>
    </message>
    <message id="valdix-save-folder">
        <source>a folder</source>
        <translation>ein Ordner</translation>
    </message>
    <message id="valdix-save-foreign-link">
        <source>the link belongs to another user of a shared folder and is not followed</source>
        <translation>der Link gehört einem anderen Benutzer eines gemeinsamen Ordners und wird nicht verfolgt</translation>
    </message>
    <message id="valdix-save-it">
        <source>it</source>
        <translation>das Ziel</translation>
    </message>
    <message id="valdix-save-link-target">
        <source>%1 (where the link leads)</source>
        <translation>%1 (wohin der Link führt)</translation>
    </message>
    <message id="valdix-save-no-folder">
        <source>the folder does not exist</source>
        <translation>der Ordner existiert nicht</translation>
    </message>
    <message id="valdix-save-no-name">
        <source>no file name</source>
        <translation>kein Dateiname</translation>
    </message>
    <message id="valdix-save-not-regular">
        <source>%1 is %2, not a regular file; it is left as it is</source>
        <translation>%1 ist %2, keine reguläre Datei; es bleibt unverändert</translation>
    </message>
    <message id="valdix-save-other-kind">
        <source>of a kind that is not a file</source>
        <translation>etwas, das keine Datei ist</translation>
    </message>
    <message id="valdix-save-pipe">
        <source>a pipe (FIFO)</source>
        <translation>eine Pipe (FIFO)</translation>
    </message>
    <message id="valdix-save-read-only">
        <source>%1 is a read-only file; it is left as it is</source>
        <translation>%1 ist eine schreibgeschützte Datei; sie bleibt unverändert</translation>
    </message>
    <message id="valdix-save-socket">
        <source>a socket</source>
        <translation>ein Socket</translation>
    </message>
    <message id="valdix-save-write-failed">
        <source>writing the file failed</source>
        <translation>das Schreiben der Datei ist fehlgeschlagen</translation>
    </message>
    <message id="valdix-settings-annex">
        <source>%1 must be auto, always or never, not &apos;%2&apos;</source>
        <translation>%1 muss auto, always oder never sein, nicht „%2“</translation>
    </message>
    <message id="valdix-settings-choice">
        <source>%1 must be %2, not %3</source>
        <translation>%1 muss %2 sein, nicht %3</translation>
    </message>
    <message id="valdix-settings-in">
        <source>in &apos;%1&apos;</source>
        <translation>in „%1“</translation>
    </message>
    <message id="valdix-settings-language">
        <source>%1 must be en, ru or de, not &apos;%2&apos;</source>
        <translation>%1 muss en, ru oder de sein, nicht „%2“</translation>
    </message>
    <message id="valdix-settings-not-float">
        <source>&apos;%1&apos; is not a valid floating point value</source>
        <translation>„%1“ ist keine gültige Gleitkommazahl</translation>
    </message>
    <message id="valdix-settings-or">
        <source> or </source>
        <translation> oder </translation>
    </message>
    <message id="valdix-settings-path-in">
        <source>%1 in &apos;%2&apos;</source>
        <translation>%1 in „%2“</translation>
    </message>
    <message id="valdix-sst-area-undetermined">
        <source>the area of an injection is not determined</source>
        <translation>die Peakfläche einer Injektion ist nicht bestimmt</translation>
    </message>
    <message id="valdix-sst-blank-detector">
        <source>The detector record %1 cannot be the blank run of the system suitability: the blank is a chromatogram run without the sample.</source>
        <translation>Die Detektoraufzeichnung %1 kann nicht die Blindprobe der Systemeignung sein: Die Blindprobe ist ein Chromatogramm eines Laufs ohne Probe.</translation>
    </message>
    <message id="valdix-sst-blank-no-signal">
        <source>the blank run has no usable signal</source>
        <translation>die Blindprobe hat kein brauchbares Signal</translation>
    </message>
    <message id="valdix-sst-blank-peaks">
        <source>the marked blank %1 has the selected peaks: it is not used as the blank and counts as an injection, as on the designed pages</source>
        <translation>die markierte Blindprobe %1 hat die ausgewählten Peaks: Sie wird nicht als Blindprobe verwendet und zählt als Injektion, wie auf den vorgesehenen Berichtsseiten</translation>
    </message>
    <message id="valdix-sst-blank-short">
        <source>the blank run does not cover the window of %1 at the peak</source>
        <translation>die Blindprobe deckt das Fenster von %1 an der Stelle des Peaks nicht ab</translation>
    </message>
    <message id="valdix-sst-blank-unread">
        <source>the blank run could not be read, or has no channel at the configured wavelength</source>
        <translation>die Blindprobe ließ sich nicht lesen oder hat keinen Kanal bei der eingestellten Wellenlänge</translation>
    </message>
    <message id="valdix-sst-h-zero">
        <source>h is 0: the window of %1 holds no noise</source>
        <translation>h ist 0: das Fenster von %1 enthält kein Rauschen</translation>
    </message>
    <message id="valdix-sst-no-b">
        <source>no B (Suitability/B) is set</source>
        <translation>B (Suitability/B) ist nicht festgelegt</translation>
    </message>
    <message id="valdix-sst-no-half-width">
        <source>no width at half height</source>
        <translation>keine Breite in halber Höhe</translation>
    </message>
    <message id="valdix-sst-no-half-width-window">
        <source>no W1/2 to size the noise window</source>
        <translation>keine W1/2, um das Rauschfenster zu bemessen</translation>
    </message>
    <message id="valdix-sst-no-height">
        <source>no height above the baseline</source>
        <translation>keine Höhe über der Basislinie</translation>
    </message>
    <message id="valdix-sst-no-injection">
        <source>no injection with all selected peaks measured</source>
        <translation>keine Injektion, in der alle ausgewählten Peaks gemessen sind</translation>
    </message>
    <message id="valdix-sst-no-leading-edge">
        <source>no leading edge at 5 % of the height</source>
        <translation>keine Vorderflanke bei 5 % der Höhe</translation>
    </message>
    <message id="valdix-sst-no-signal">
        <source>no signal</source>
        <translation>kein Signal</translation>
    </message>
    <message id="valdix-sst-no-sn">
        <source>no S/N</source>
        <translation>kein S/N</translation>
    </message>
    <message id="valdix-sst-no-stretch">
        <source>no peak-free stretch of %1 in the chromatogram and no blank run</source>
        <translation>kein peakfreier Abschnitt von %1 im Chromatogramm und keine Blindprobe</translation>
    </message>
    <message id="valdix-sst-one-injection">
        <source>one injection: no RSD</source>
        <translation>eine Injektion: keine RSD</translation>
    </message>
    <message id="valdix-sst-one-peak">
        <source>one selected peak: no resolution</source>
        <translation>ein ausgewählter Peak: keine Auflösung</translation>
    </message>
    <message id="valdix-sst-peak-outside">
        <source>peak outside the signal</source>
        <translation>Peak außerhalb des Signals</translation>
    </message>
    <message id="valdix-sst-rsdmax-count">
        <source>RSDmax is defined for 3 to 6 injections; this run has %1</source>
        <translation>RSDmax ist für 3 bis 6 Injektionen definiert; dieser Lauf hat %1</translation>
    </message>
    <message id="valdix-sst-time-undetermined">
        <source>the retention time of an injection is not determined</source>
        <translation>die Retentionszeit einer Injektion ist nicht bestimmt</translation>
    </message>
    <message id="valdix-sst-verdict-failed">
        <source>failed</source>
        <translation>nicht bestanden</translation>
    </message>
    <message id="valdix-sst-verdict-not-all-judged">
        <source>not all judged</source>
        <translation>nicht alles bewertet</translation>
    </message>
    <message id="valdix-sst-verdict-not-judged">
        <source>not judged</source>
        <translation>nicht bewertet</translation>
    </message>
    <message id="valdix-sst-verdict-passed">
        <source>passed</source>
        <translation>bestanden</translation>
    </message>
    <message id="valdix-cli-verify-recorded-as">
        <source>recorded as %1</source>
        <translation>erfasst als %1</translation>
    </message>
    <message id="valdix-history-approved-by">
        <source>approved by %1</source>
        <translation>freigegeben von %1</translation>
    </message>
    <message id="valdix-history-performed-by">
        <source>performed by %1</source>
        <translation>durchgeführt von %1</translation>
    </message>
    <message id="valdix-history-reviewed-by">
        <source>reviewed by %1</source>
        <translation>geprüft von %1</translation>
    </message>
    <message id="valdix-history-signature-missing">
        <source>%1 records a signature that this file does not carry: %2, %3 (a copy cut back to an earlier signature, or another copy of the report)</source>
        <translation>%1 verzeichnet eine Signatur, die diese Datei nicht trägt: %2, %3 (eine auf eine frühere Signatur zurückgeschnittene Kopie oder eine andere Kopie des Berichts)</translation>
    </message>
    <message id="valdix-history-signature-unrecorded">
        <source>signature %1 (%2 %3, %4) has no entry in the history at %5: it was not made by Valdix with this history, or its signing was not recorded</source>
        <translation>Signatur %1 (%2 %3, %4) hat keinen Eintrag in der Historie unter %5: Sie wurde nicht von Valdix mit dieser Historie angebracht, oder ihre Signierung wurde nicht erfasst</translation>
    </message>
    <message id="valdix-history-signed-as">
        <source>signed as &quot;%1&quot; by %2</source>
        <translation>signiert als „%1“ von %2</translation>
    </message>
    <message id="valdix-history-signing-entry">
        <source>history entry #%1 of %2</source>
        <translation>Historieneintrag Nr. %1 von %2</translation>
    </message>
    <message id="valdix-history-witness-unavailable">
        <source>the history cannot be read, so the signings it recorded cannot be compared: %1</source>
        <translation>die Historie kann nicht gelesen werden, daher lassen sich die darin erfassten Signierungen nicht vergleichen: %1</translation>
    </message>
    <message id="valdix-cli-output-not-written">
        <source>valdix-cli: the results could not be written to the standard output</source>
        <translation>valdix-cli: die Ergebnisse konnten nicht in die Standardausgabe geschrieben werden</translation>
    </message>
    <message id="valdix-sign-anchors-empty">
        <source>The trust anchors file %1 holds no PEM certificate</source>
        <translation>Die Datei der Vertrauensanker %1 enthält kein PEM-Zertifikat</translation>
    </message>
    <message id="valdix-sign-anchors-unreadable">
        <source>The trust anchors file %1 cannot be read</source>
        <translation>Die Datei der Vertrauensanker %1 lässt sich nicht lesen</translation>
    </message>
    <message id="valdix-sign-approval-first">
        <source>An approval needs a &quot;performed&quot; signature before it</source>
        <translation>Einer Freigabe muss eine Signatur „Durchgeführt von“ (performed) vorausgehen</translation>
    </message>
    <message id="valdix-sign-approval-needs-performed">
        <source>an approval needs a &quot;performed&quot; signature before it</source>
        <translation>einer Freigabe muss eine Signatur „Durchgeführt von“ (performed) vorausgehen</translation>
    </message>
    <message id="valdix-sign-approver-is-performer">
        <source>the approver must not be the performer: %1 signed as performer (SeparateApprover in [Signatures])</source>
        <translation>der Freigebende darf nicht der Durchführende sein: %1 hat als Durchführender signiert (SeparateApprover in [Signatures])</translation>
    </message>
    <message id="valdix-sign-approver-performed">
        <source>The approver must not be the performer: %1 signed as performer (SeparateApprover in [Signatures])</source>
        <translation>Der Freigebende darf nicht der Durchführende sein: %1 hat als Durchführender signiert (SeparateApprover in [Signatures])</translation>
    </message>
    <message id="valdix-sign-attributes-not-made">
        <source>The signature&apos;s attributes cannot be made: %1</source>
        <translation>Die Attribute der Signatur lassen sich nicht erzeugen: %1</translation>
    </message>
    <message id="valdix-sign-bytes-after">
        <source>bytes follow the last signature that no signature covers: the file was changed after it was signed</source>
        <translation>auf die letzte Signatur folgen Bytes, die keine Signatur abdeckt: die Datei wurde nach dem Signieren geändert</translation>
    </message>
    <message id="valdix-sign-bytes-differ">
        <source>the signed bytes do not match the signature</source>
        <translation>die signierten Bytes stimmen nicht mit der Signatur überein</translation>
    </message>
    <message id="valdix-sign-cannot-sign">
        <source>The report cannot be signed: %1</source>
        <translation>Der Bericht kann nicht signiert werden: %1</translation>
    </message>
    <message id="valdix-sign-chain-unchecked">
        <source>the chain cannot be checked: %1</source>
        <translation>die Zertifikatskette lässt sich nicht prüfen: %1</translation>
    </message>
    <message id="valdix-sign-earlier-revision">
        <source>an earlier revision: %1</source>
        <translation>eine frühere Revision: %1</translation>
    </message>
    <message id="valdix-sign-expired">
        <source>The certificate of %1 expired on %2</source>
        <translation>Das Zertifikat von %1 ist am %2 abgelaufen</translation>
    </message>
    <message id="valdix-sign-gap-not-contents">
        <source>the bytes it leaves out are more than its /Contents</source>
        <translation>die ausgelassenen Bytes umfassen mehr als ihr /Contents</translation>
    </message>
    <message id="valdix-sign-line-off-pages">
        <source>a signature line is off the pages</source>
        <translation>eine Signaturzeile liegt außerhalb der Seiten</translation>
    </message>
    <message id="valdix-sign-meaning-unknown">
        <source>its meaning &quot;%1&quot; is none of Valdix&apos;s</source>
        <translation>ihre Bedeutung „%1“ ist keine der Bedeutungen von Valdix</translation>
    </message>
    <message id="valdix-sign-no-anchors">
        <source>No trust anchors are configured: name a PEM file of the laboratory&apos;s CA certificates as TrustAnchors in the section [Signatures] of the settings</source>
        <translation>Es sind keine Vertrauensanker eingerichtet: nennen Sie eine PEM-Datei mit den CA-Zertifikaten des Labors als TrustAnchors im Abschnitt [Signatures] der Einstellungen</translation>
    </message>
    <message id="valdix-sign-no-anchors-given">
        <source>no trust anchors given</source>
        <translation>keine Vertrauensanker angegeben</translation>
    </message>
    <message id="valdix-sign-no-cms">
        <source>its /Contents hold no CMS signature</source>
        <translation>ihr /Contents enthält keine CMS-Signatur</translation>
    </message>
    <message id="valdix-sign-no-key">
        <source>The certificate file holds no private key with its certificate</source>
        <translation>Die Zertifikatsdatei enthält keinen privaten Schlüssel zu ihrem Zertifikat</translation>
    </message>
    <message id="valdix-sign-no-key-usage">
        <source>The certificate of %1 lacks the digitalSignature and nonRepudiation key usages: it is not issued for signing</source>
        <translation>Dem Zertifikat von %1 fehlen die Schlüsselverwendungen digitalSignature und nonRepudiation: es ist nicht zum Signieren ausgestellt</translation>
    </message>
    <message id="valdix-sign-no-page">
        <source>the PDF has no page</source>
        <translation>das PDF hat keine Seite</translation>
    </message>
    <message id="valdix-sign-no-signer-certificate">
        <source>the CMS does not carry the signer&apos;s certificate</source>
        <translation>die CMS enthält das Zertifikat des Unterzeichners nicht</translation>
    </message>
    <message id="valdix-sign-no-signing-certificate">
        <source>the signature does not name its certificate (signing-certificate-v2)</source>
        <translation>die Signatur nennt ihr Zertifikat nicht (signing-certificate-v2)</translation>
    </message>
    <message id="valdix-sign-no-signing-time">
        <source>the signature has no signing time</source>
        <translation>die Signatur hat keinen Signierzeitpunkt</translation>
    </message>
    <message id="valdix-sign-no-startxref">
        <source>the PDF has no startxref</source>
        <translation>das PDF hat kein startxref</translation>
    </message>
    <message id="valdix-sign-not-chained">
        <source>The certificate of %1 does not chain to the trust anchors in %2: %3</source>
        <translation>Das Zertifikat von %1 führt zu keinem der Vertrauensanker in %2: %3</translation>
    </message>
    <message id="valdix-sign-not-made">
        <source>The signature cannot be made: %1</source>
        <translation>Die Signatur lässt sich nicht erstellen: %1</translation>
    </message>
    <message id="valdix-sign-not-one-signer">
        <source>the CMS does not hold exactly one signer</source>
        <translation>die CMS enthält nicht genau einen Unterzeichner</translation>
    </message>
    <message id="valdix-sign-not-pdf">
        <source>the file is not a PDF</source>
        <translation>die Datei ist kein PDF</translation>
    </message>
    <message id="valdix-sign-not-pkcs12">
        <source>The certificate file is not a PKCS#12 file (.p12 or .pfx)</source>
        <translation>Die Zertifikatsdatei ist keine PKCS#12-Datei (.p12 oder .pfx)</translation>
    </message>
    <message id="valdix-sign-not-trusted">
        <source>not trusted: %1</source>
        <translation>nicht vertrauenswürdig: %1</translation>
    </message>
    <message id="valdix-sign-not-yet-valid">
        <source>The certificate of %1 is not valid before %2</source>
        <translation>Das Zertifikat von %1 gilt erst ab %2</translation>
    </message>
    <message id="valdix-sign-object-unnumbered">
        <source>an object of the update has no number</source>
        <translation>ein Objekt der Aktualisierung hat keine Nummer</translation>
    </message>
    <message id="valdix-sign-only-pdf">
        <source>Only a PDF report can be signed; an HTML or RTF report is tied to the record by its history entry, which holds its SHA-256</source>
        <translation>Nur ein PDF-Bericht kann signiert werden; ein HTML- oder RTF-Bericht ist über seinen Eintrag in der Historie, der seinen SHA-256 enthält, mit dem Datensatz verbunden</translation>
    </message>
    <message id="valdix-sign-pdf-unreadable">
        <source>the PDF structure cannot be read: %1</source>
        <translation>die PDF-Struktur lässt sich nicht lesen: %1</translation>
    </message>
    <message id="valdix-sign-placeholders">
        <source>the signature&apos;s placeholders were not written as expected</source>
        <translation>die Platzhalter der Signatur wurden nicht wie erwartet geschrieben</translation>
    </message>
    <message id="valdix-sign-range-misshaped">
        <source>its /ByteRange does not describe the file</source>
        <translation>ihr /ByteRange beschreibt die Datei nicht</translation>
    </message>
    <message id="valdix-sign-revision-uncovered">
        <source>it does not cover its revision up to its end</source>
        <translation>sie deckt ihre Revision nicht bis zu deren Ende ab</translation>
    </message>
    <message id="valdix-sign-signature-number">
        <source>signature %1</source>
        <translation>Signatur %1</translation>
    </message>
    <message id="valdix-sign-signature-of">
        <source>signature %1 (%2)</source>
        <translation>Signatur %1 (%2)</translation>
    </message>
    <message id="valdix-sign-signature-removed">
        <source>a signature of an earlier revision was removed from the file</source>
        <translation>eine Signatur einer früheren Revision wurde aus der Datei entfernt</translation>
    </message>
    <message id="valdix-sign-time-out-of-range">
        <source>the signing time is out of range</source>
        <translation>der Signierzeitpunkt liegt außerhalb des zulässigen Bereichs</translation>
    </message>
    <message id="valdix-sign-too-large">
        <source>The signature (%1 bytes with its certificates) does not fit the room of %2 bytes</source>
        <translation>Die Signatur (%1 Bytes mit ihren Zertifikaten) passt nicht in den Platz von %2 Bytes</translation>
    </message>
    <message id="valdix-sign-trusted">
        <source>trusted</source>
        <translation>vertrauenswürdig</translation>
    </message>
    <message id="valdix-sign-unknown-reason">
        <source>unknown reason</source>
        <translation>unbekannter Grund</translation>
    </message>
    <message id="valdix-sign-unreadable-date">
        <source>an unreadable date</source>
        <translation>ein unlesbares Datum</translation>
    </message>
    <message id="valdix-sign-wrong-password">
        <source>The password does not open the certificate file</source>
        <translation>Das Passwort öffnet die Zertifikatsdatei nicht</translation>
    </message>
    <message id="valdix-sign-approved-by">
        <source>Approved by</source>
        <translation>Freigegeben von</translation>
    </message>
    <message id="valdix-sign-performed-by">
        <source>Performed by</source>
        <translation>Durchgeführt von</translation>
    </message>
    <message id="valdix-sign-reviewed-by">
        <source>Reviewed by</source>
        <translation>Geprüft von</translation>
    </message>
</context>
</TS>
