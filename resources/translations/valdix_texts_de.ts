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
    <message id="valdix-cli-verify-recorded">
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
</context>
</TS>
