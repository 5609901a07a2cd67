<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>CliSummary</name>
    <message>
        <source>Detector file: </source>
        <translation>Файл детектора: </translation>
    </message>
    <message>
        <source>Drift, AU/h= </source>
        <translation>Дрейф, е.о.п./ч= </translation>
    </message>
    <message>
        <source>Noise, AU= </source>
        <translation>Шум, е.о.п.= </translation>
    </message>
    <message>
        <source>Chromatogramms used: </source>
        <translation>Использовано хроматограмм: </translation>
    </message>
    <message>
        <source>System suitability (USP &lt;621&gt;, Ph. Eur. 2.2.46): </source>
        <translation>Пригодность хроматографической системы (USP &lt;621&gt;, Ph. Eur. 2.2.46): </translation>
    </message>
    <message>
        <source>; every figure with --json</source>
        <translation>; все показатели — с ключом --json</translation>
    </message>
    <message>
        <source>Nothing to report: no detector record and fewer than two usable chromatograms.</source>
        <translation>Нечего сообщить: нет записи детектора и меньше двух пригодных хроматограмм.</translation>
    </message>
    <message>
        <source>Warning: flat record, one value for %1 min (%2 scans) from %3 min; drift and noise are understated there</source>
        <translation>Предупреждение: запись постоянна, одно значение в течение %1 мин (%2 сканов) начиная с %3 мин; дрейф и шум там занижены</translation>
    </message>
</context>
<context>
    <name>HistoryDetails</name>
    <message>
        <source>Recorded</source>
        <translation>Записано</translation>
    </message>
    <message>
        <source> (local UTC</source>
        <translation> (местное время UTC</translation>
    </message>
    <message>
        <source>By</source>
        <translation>Кем</translation>
    </message>
    <message>
        <source>%1 on %2</source>
        <translation>%1 на %2</translation>
    </message>
    <message>
        <source>Serial no.</source>
        <translation>Зав. №</translation>
    </message>
    <message>
        <source>Verdicts</source>
        <translation>Заключения</translation>
    </message>
    <message>
        <source>Drift, AU/h</source>
        <translation>Дрейф, е.о.п./ч</translation>
    </message>
    <message>
        <source>Noise, AU</source>
        <translation>Шум, е.о.п.</translation>
    </message>
    <message>
        <source>RSD time, %</source>
        <translation>ОСКО t, %</translation>
    </message>
    <message>
        <source>RSD area, %</source>
        <translation>ОСКО S, %</translation>
    </message>
    <message>
        <source>not computed</source>
        <translation>не рассчитано</translation>
    </message>
    <message>
        <source>limit</source>
        <translation>предел</translation>
    </message>
    <message>
        <source>Peaks</source>
        <translation>Пики</translation>
    </message>
    <message>
        <source>t, min</source>
        <translation>t, мин</translation>
    </message>
    <message>
        <source>RSD t, %</source>
        <translation>ОСКО t, %</translation>
    </message>
    <message>
        <source>S, AU*ul</source>
        <translation>S, е.о.п.*мкл</translation>
    </message>
    <message>
        <source>RSD S, %</source>
        <translation>ОСКО S, %</translation>
    </message>
    <message>
        <source>Input files</source>
        <translation>Входные файлы</translation>
    </message>
    <message>
        <source>detector record</source>
        <translation>запись детектора</translation>
    </message>
    <message>
        <source>vial %1</source>
        <translation>виала %1</translation>
    </message>
    <message>
        <source>, status %1</source>
        <translation>, состояние %1</translation>
    </message>
    <message>
        <source>, %1 bytes, SHA-256 %2</source>
        <translation>, %1 байт, SHA-256 %2</translation>
    </message>
    <message>
        <source>, could not be read</source>
        <translation>, не удалось прочитать</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Reports saved</source>
        <translation>Сохранённые протоколы</translation>
    </message>
    <message>
        <source>none</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>Suitability</source>
        <translation>Пригодность</translation>
    </message>
    <message>
        <source>Peak</source>
        <translation>Пик</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Sign...</source>
        <translation>Подписать...</translation>
    </message>
    <message>
        <source>Sign a saved report...</source>
        <translation>Подписать сохранённый протокол...</translation>
    </message>
    <message>
        <source>Sign a saved report</source>
        <translation>Подписание сохранённого протокола</translation>
    </message>
    <message>
        <source>PDF reports (*.pdf)</source>
        <translation>Протоколы PDF (*.pdf)</translation>
    </message>
    <message>
        <source>No report can be signed: the history cannot be opened.
%1</source>
        <translation>Протокол нельзя подписать: журнал не удаётся открыть.
%1</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>About</source>
        <translation>О программе</translation>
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
        <translation>ОСКО времени удерживания, %</translation>
    </message>
    <message>
        <source>RSD of area, %</source>
        <translation>ОСКО площади, %</translation>
    </message>
    <message>
        <source>Plate number N</source>
        <translation>Число тарелок N</translation>
    </message>
    <message>
        <source>Symmetry factor As</source>
        <translation>Фактор симметрии As</translation>
    </message>
    <message>
        <source>Resolution Rs</source>
        <translation>Разрешение Rs</translation>
    </message>
    <message>
        <source>Signal-to-noise ratio S/N</source>
        <translation>Отношение сигнал/шум S/N</translation>
    </message>
</context>
<context>
    <name>TMain</name>
    <message>
        <source>Metrological calculations</source>
        <translation>Метрологические расчёты</translation>
    </message>
    <message>
        <source>Chromatograph Serial #:</source>
        <translation>Зав. № хроматографа:</translation>
    </message>
    <message>
        <source>Calculation of peak areas and retention times</source>
        <translation>Расчёт площадей пиков и времён удерживания</translation>
    </message>
    <message>
        <source>SUPERHINT</source>
        <translation>SUPERHINT</translation>
    </message>
    <message>
        <source>Chromatogramms used:</source>
        <translation>Хроматограмм:</translation>
    </message>
    <message>
        <source>Noise and drift of detector</source>
        <translation>Шум и дрейф детектора</translation>
    </message>
    <message>
        <source>Noise, AU=</source>
        <translation>Шум, е.о.п.=</translation>
    </message>
    <message>
        <source>Status:</source>
        <translation>Статус:</translation>
    </message>
    <message>
        <source>Drift, AU/h=</source>
        <translation>Дрейф, е.о.п./ч=</translation>
    </message>
</context>
<context>
    <name>valdix::ChromPlot</name>
    <message>
        <source>Vial %1 is below -1: the calculation uses no peaks of this record.</source>
        <translation>Виала %1 меньше -1: пики этой записи в расчёт не входят.</translation>
    </message>
    <message>
        <source>The file is in neither chromatogram format.</source>
        <translation>Файл не относится ни к одному из форматов хроматограмм.</translation>
    </message>
    <message>
        <source>The file did not load.</source>
        <translation>Файл не загружен.</translation>
    </message>
    <message>
        <source>min</source>
        <translation>мин</translation>
    </message>
    <message>
        <source>scan</source>
        <translation>скан</translation>
    </message>
    <message>
        <source>AU</source>
        <translation>е.о.п.</translation>
    </message>
    <message>
        <source>No signal to show.</source>
        <translation>Нет сигнала для отображения.</translation>
    </message>
    <message>
        <source>level</source>
        <translation>порог</translation>
    </message>
</context>
<context>
    <name>valdix::HistoryLink</name>
    <message>
        <source>The run is not in the history: it was not recorded.
%1</source>
        <translation>Расчёт не внесён в журнал: он не был записан.
%1</translation>
    </message>
    <message>
        <source>The saved report is not in the history: it was not recorded.
%1</source>
        <translation>Сохранённый протокол не внесён в журнал: он не был записан.
%1</translation>
    </message>
    <message>
        <source>The history cannot be opened.
%1</source>
        <translation>Журнал не удаётся открыть.
%1</translation>
    </message>
</context>
<context>
    <name>valdix::HistoryRunsModel</name>
    <message>
        <source>Recorded</source>
        <translation>Записано</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Пользователь</translation>
    </message>
    <message>
        <source>Drift, AU/h</source>
        <translation>Дрейф, е.о.п./ч</translation>
    </message>
    <message>
        <source>Noise, AU</source>
        <translation>Шум, е.о.п.</translation>
    </message>
    <message>
        <source>RSD of retention time, %</source>
        <translation>ОСКО времени удерживания, %</translation>
    </message>
    <message>
        <source>RSD of area, %</source>
        <translation>ОСКО площади, %</translation>
    </message>
    <message>
        <source>Reports</source>
        <translation>Протоколы</translation>
    </message>
</context>
<context>
    <name>valdix::ReportExport</name>
    <message>
        <source>The report has no page to print or save</source>
        <translation>В протоколе нет страниц для печати или сохранения</translation>
    </message>
    <message>
        <source>The PDF document could not be started</source>
        <translation>Не удалось начать PDF-документ</translation>
    </message>
    <message>
        <source>The PDF document could not be completed</source>
        <translation>Не удалось завершить PDF-документ</translation>
    </message>
    <message>
        <source>The PDF document could not be written</source>
        <translation>Не удалось записать PDF-документ</translation>
    </message>
    <message>
        <source>The PDF document&apos;s dates could not be made to agree</source>
        <translation>Не удалось согласовать даты PDF-документа</translation>
    </message>
    <message>
        <source>No printer is installed</source>
        <translation>Не установлен ни один принтер</translation>
    </message>
    <message>
        <source>Printer &apos;%1&apos; is not available</source>
        <translation>Принтер «%1» недоступен</translation>
    </message>
    <message>
        <source>Printing on &apos;%1&apos; could not be started</source>
        <translation>Не удалось начать печать на «%1»</translation>
    </message>
    <message>
        <source>Printing on &apos;%1&apos; failed</source>
        <translation>Печать на «%1» не удалась</translation>
    </message>
    <message>
        <source>The PDF document information could not be written: %1</source>
        <translation>Не удалось записать сведения о документе PDF: %1</translation>
    </message>
    <message>
        <source>A new page could not be started</source>
        <translation>Не удалось начать новую страницу</translation>
    </message>
</context>
<context>
    <name>valdix::SignDialog</name>
    <message>
        <source>The report %1 cannot be read.</source>
        <translation>Не удаётся прочитать протокол %1.</translation>
    </message>
    <message>
        <source>File: %1</source>
        <translation>Файл: %1</translation>
    </message>
    <message>
        <source>Serial number %1, run #%2 of %3</source>
        <translation>Зав. № %1, расчёт №%2 от %3</translation>
    </message>
    <message>
        <source>Verdicts: a limit was exceeded</source>
        <translation>Заключение: предел превышен</translation>
    </message>
    <message>
        <source>Verdicts: every judged figure within its limit</source>
        <translation>Заключение: все оценённые показатели в пределах норм</translation>
    </message>
    <message>
        <source>No run of the history saved this report.</source>
        <translation>Ни один расчёт из журнала не сохранял этот протокол.</translation>
    </message>
    <message>
        <source>Not signed yet.</source>
        <translation>Ещё не подписан.</translation>
    </message>
    <message>
        <source>intact</source>
        <translation>не нарушена</translation>
    </message>
    <message>
        <source>Problem: %1</source>
        <translation>Проблема: %1</translation>
    </message>
    <message>
        <source>Sign the report</source>
        <translation>Подписать протокол</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Обзор...</translation>
    </message>
    <message>
        <source>Certificate file</source>
        <translation>Файл сертификата</translation>
    </message>
    <message>
        <source>PKCS#12 files (*.p12 *.pfx)</source>
        <translation>Файлы PKCS#12 (*.p12 *.pfx)</translation>
    </message>
    <message>
        <source>Certificate file:</source>
        <translation>Файл сертификата:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Пароль:</translation>
    </message>
    <message>
        <source>Meaning:</source>
        <translation>Значение подписи:</translation>
    </message>
    <message>
        <source>Sign</source>
        <translation>Подписать</translation>
    </message>
    <message>
        <source>The report %1 cannot be read</source>
        <translation>Не удаётся прочитать протокол %1</translation>
    </message>
    <message>
        <source>The certificate file %1 cannot be read</source>
        <translation>Не удаётся прочитать файл сертификата %1</translation>
    </message>
    <message>
        <source>The report was signed, but the signing was not recorded in the history: %1</source>
        <translation>Протокол подписан, но подписание не записано в журнал: %1</translation>
    </message>
    <message>
        <source>Run %1</source>
        <translation>Расчёт %1</translation>
    </message>
    <message>
        <source>Unsigned report SHA-256 %1</source>
        <translation>SHA-256 протокола без подписей: %1</translation>
    </message>
    <message>
        <source>%1. %2 %3, %4</source>
        <translation>%1. %2 %3, %4</translation>
    </message>
    <message>
        <source>Signed by</source>
        <translation>Подписал</translation>
    </message>
    <message>
        <source>   subject %1</source>
        <translation>   субъект %1</translation>
    </message>
    <message>
        <source>   certificate SHA-256 %1</source>
        <translation>   SHA-256 сертификата %1</translation>
    </message>
    <message>
        <source>   %1; %2</source>
        <translation>   %1; %2</translation>
    </message>
    <message>
        <source>NOT INTACT: %1</source>
        <translation>НАРУШЕНА: %1</translation>
    </message>
    <message>
        <source>chains to a trust anchor</source>
        <translation>цепочка сертификатов ведёт к доверенному корневому</translation>
    </message>
    <message>
        <source>   recorded as %1</source>
        <translation>   записана как %1</translation>
    </message>
    <message>
        <source>Every signature is intact and trusted.</source>
        <translation>Все подписи не нарушены, сертификаты доверенные.</translation>
    </message>
</context>
<context>
    <name>valdix::TAboutBox</name>
    <message>
        <source>Language: %1</source>
        <translation>Язык: %1</translation>
    </message>
</context>
<context>
    <name>valdix::TChromView</name>
    <message>
        <source>Chromatogram - %1</source>
        <translation>Хроматограмма — %1</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сброс</translation>
    </message>
    <message>
        <source>Show the whole record</source>
        <translation>Показать всю запись</translation>
    </message>
    <message>
        <source>Wheel: zoom time · Ctrl+wheel: zoom AU · drag: pan · double-click: all</source>
        <translation>Колесо: масштаб по времени · Ctrl+колесо: масштаб по е.о.п. · перетаскивание: сдвиг · двойной щелчок: всё</translation>
    </message>
    <message>
        <source>%1 min   %2 AU</source>
        <translation>%1 мин   %2 е.о.п.</translation>
    </message>
    <message>
        <source>Detector record</source>
        <translation>Запись детектора</translation>
    </message>
    <message>
        <source>Wavelength %1 nm (channel %2)</source>
        <translation>Длина волны %1 нм (канал %2)</translation>
    </message>
    <message>
        <source>%1 scans, one every %2 s</source>
        <translation>%1 сканов, по одному каждые %2 с</translation>
    </message>
    <message>
        <source>Level %1 AU (%2 units), minimal width %3 scans</source>
        <translation>Порог %1 е.о.п. (%2 ед.), минимальная ширина %3 сканов</translation>
    </message>
    <message>
        <source>%1 peaks found; %2 of %3 selected</source>
        <translation>Найдено пиков: %1; выбрано %2 из %3</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>№</translation>
    </message>
    <message>
        <source>Time, min</source>
        <translation>Время, мин</translation>
    </message>
    <message>
        <source>Area, AU·µl</source>
        <translation>Площадь, е.о.п.·мкл</translation>
    </message>
    <message>
        <source>Height, AU</source>
        <translation>Высота, е.о.п.</translation>
    </message>
    <message>
        <source>Shaded: the area, the signal integrated from zero. Blue: selected, numbered as in the results grid. Orange: among the %1 highest but not above the minimal area. Grey: not used. Dashed: the level.</source>
        <translation>Заливка: площадь — сигнал, проинтегрированный от нуля. Синие: выбранные, с номерами как в таблице результатов. Оранжевые: среди %1 наибольших, но не выше минимальной площади. Серые: не используются. Штриховая линия: порог.</translation>
    </message>
    <message>
        <source>Detector evidence</source>
        <translation>Данные детектора</translation>
    </message>
    <message>
        <source>Too few samples after the measure start for a line fit.</source>
        <translation>После начала измерения слишком мало точек для аппроксимации прямой.</translation>
    </message>
    <message>
        <source>Fit from %1 min over %2 scans (%3 min)</source>
        <translation>Аппроксимация с %1 мин по %2 сканам (%3 мин)</translation>
    </message>
    <message>
        <source>Drift (slope × %1): %2 AU/h</source>
        <translation>Дрейф (наклон × %1): %2 е.о.п./ч</translation>
    </message>
    <message>
        <source>judged</source>
        <translation>оценивается</translation>
    </message>
    <message>
        <source>Noise, all × %1</source>
        <translation>Шум, все × %1</translation>
    </message>
    <message>
        <source>4 × residual SD</source>
        <translation>4 × СКО остатков</translation>
    </message>
    <message>
        <source>6 × residual SD</source>
        <translation>6 × СКО остатков</translation>
    </message>
    <message>
        <source>RMS of residuals</source>
        <translation>СКЗ остатков</translation>
    </message>
    <message>
        <source>peak-to-peak, mean of %1 × %2 min (ASTM E685 style)</source>
        <translation>от пика до пика, среднее по %1 × %2 мин (по ASTM E685)</translation>
    </message>
    <message>
        <source>Residual SD before scaling: %1 AU</source>
        <translation>СКО остатков до масштабирования: %1 е.о.п.</translation>
    </message>
    <message>
        <source>Red: the fitted line over the measured window (dotted edges). Pink band: the line ± %1 residual SD, before scaling.</source>
        <translation>Красная: аппроксимирующая прямая в окне измерения (края пунктиром). Розовая полоса: прямая ± %1 СКО остатков, до масштабирования.</translation>
    </message>
    <message>
        <source>Recording %1 min</source>
        <translation>Запись %1 мин</translation>
    </message>
    <message>
        <source>Shorter than one hour, the span over which drift is conventionally defined.</source>
        <translation>Короче одного часа — интервала, по которому принято определять дрейф.</translation>
    </message>
    <message>
        <source>Peak table of the file (not used for any figure)</source>
        <translation>Таблица пиков из файла (не используется в расчётах)</translation>
    </message>
    <message>
        <source>t, min</source>
        <translation>t, мин</translation>
    </message>
    <message>
        <source>Area (file units)</source>
        <translation>Площадь (единицы файла)</translation>
    </message>
    <message>
        <source>Flat record: the signal stays at one value for %1 min (%2 scans) from %3 min. A working detector&apos;s noise moves the signal well within %4 min; over this stretch drift and noise are understated.</source>
        <translation>Постоянная запись: сигнал держится на одном значении %1 мин (%2 сканов) начиная с %3 мин. Шум исправного детектора изменяет сигнал гораздо быстрее, чем за %4 мин; на этом участке дрейф и шум занижены.</translation>
    </message>
</context>
<context>
    <name>valdix::TDescriptionDialog</name>
    <message>
        <source>Flow rate, µl/min</source>
        <translation>Скорость потока, мкл/мин</translation>
    </message>
    <message>
        <source>Wavelength, nm</source>
        <translation>Длина волны, нм</translation>
    </message>
    <message>
        <source>Sample volume, µl</source>
        <translation>Объём пробы, мкл</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Оператор</translation>
    </message>
    <message>
        <source>Sample name</source>
        <translation>Название пробы</translation>
    </message>
    <message>
        <source>Eluent A</source>
        <translation>Элюент A</translation>
    </message>
    <message>
        <source>Eluent B</source>
        <translation>Элюент B</translation>
    </message>
    <message>
        <source>Column number</source>
        <translation>Номер колонки</translation>
    </message>
    <message>
        <source>Column description</source>
        <translation>Описание колонки</translation>
    </message>
    <message>
        <source>Temperature, °C</source>
        <translation>Температура, °C</translation>
    </message>
    <message>
        <source>Pressure, MPa</source>
        <translation>Давление, МПа</translation>
    </message>
    <message>
        <source>Measurement time, s</source>
        <translation>Время измерения, с</translation>
    </message>
    <message>
        <source>Two beams (0/1)</source>
        <translation>Двухлучевой режим (0/1)</translation>
    </message>
    <message>
        <source>Lower cell (0/1)</source>
        <translation>Нижняя кювета (0/1)</translation>
    </message>
    <message>
        <source>Normal linearity (0/1)</source>
        <translation>Нормальная линейность (0/1)</translation>
    </message>
    <message>
        <source>Gradient (volume:%B:flow; ...)</source>
        <translation>Градиент (объём:%B:поток; ...)</translation>
    </message>
    <message>
        <source>Signal factor, AU per file unit</source>
        <translation>Коэффициент сигнала, е.о.п. на единицу файла</translation>
    </message>
    <message>
        <source>Run description</source>
        <translation>Описание анализа</translation>
    </message>
    <message>
        <source>The data file does not carry all of the run&apos;s description. Enter what it lacks; values read from the file are shown and cannot be changed. Entered values are marked with * in the report.</source>
        <translation>Файл данных содержит не всё описание анализа. Введите недостающее; значения, прочитанные из файла, показаны и не могут быть изменены. Введённые значения отмечаются в протоколе знаком *.</translation>
    </message>
    <message>
        <source>Read from the data file</source>
        <translation>Прочитано из файла данных</translation>
    </message>
</context>
<context>
    <name>valdix::THistory</name>
    <message>
        <source>Export CSV...</source>
        <translation>Экспорт в CSV...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>History of %1</source>
        <translation>Журнал %1</translation>
    </message>
    <message>
        <source>(no serial number)</source>
        <translation>(без заводского номера)</translation>
    </message>
    <message>
        <source>%1 runs recorded, %2 with a failed figure; %3</source>
        <translation>Записано расчётов: %1, из них с несоответствием: %2; %3</translation>
    </message>
    <message>
        <source>The recorded contents of this run cannot be read.</source>
        <translation>Записанные данные этого расчёта не удаётся прочитать.</translation>
    </message>
    <message>
        <source>Export the history</source>
        <translation>Экспорт журнала</translation>
    </message>
    <message>
        <source>Drift, AU/h</source>
        <translation>Дрейф, е.о.п./ч</translation>
    </message>
    <message>
        <source>Noise, AU</source>
        <translation>Шум, е.о.п.</translation>
    </message>
    <message>
        <source>Combined RSD of retention time, %</source>
        <translation>Общее ОСКО времени удерживания, %</translation>
    </message>
    <message>
        <source>Combined RSD of area, %</source>
        <translation>Общее ОСКО площади, %</translation>
    </message>
    <message>
        <source>Combined</source>
        <translation>Сводные</translation>
    </message>
    <message>
        <source>Per peak</source>
        <translation>По пикам</translation>
    </message>
    <message>
        <source>All dates</source>
        <translation>Все даты</translation>
    </message>
    <message>
        <source>Time axis</source>
        <translation>Ось времени</translation>
    </message>
    <message>
        <source>Run number axis</source>
        <translation>Ось номеров расчётов</translation>
    </message>
    <message>
        <source>Peak %1</source>
        <translation>Пик %1</translation>
    </message>
    <message>
        <source>Export chart...</source>
        <translation>Экспорт графика...</translation>
    </message>
    <message>
        <source>Print trend report...</source>
        <translation>Печать отчёта о трендах...</translation>
    </message>
    <message>
        <source>From</source>
        <translation>С</translation>
    </message>
    <message>
        <source>to</source>
        <translation>по</translation>
    </message>
    <message>
        <source>Reading the history at %1...</source>
        <translation>Чтение журнала %1...</translation>
    </message>
    <message>
        <source>Reading the runs...</source>
        <translation>Чтение расчётов...</translation>
    </message>
    <message>
        <source>Shown when this tab is opened</source>
        <translation>Показывается при открытии этой вкладки</translation>
    </message>
    <message>
        <source>No runs are recorded: %1</source>
        <translation>Нет записанных расчётов: %1</translation>
    </message>
    <message>
        <source>No recorded runs</source>
        <translation>Нет записанных расчётов</translation>
    </message>
    <message>
        <source>No recorded runs in this range</source>
        <translation>Нет записанных расчётов в этом интервале</translation>
    </message>
    <message>
        <source>Not recorded for these runs</source>
        <translation>Для этих расчётов не записано</translation>
    </message>
    <message>
        <source>Reading the run...</source>
        <translation>Чтение расчёта...</translation>
    </message>
    <message>
        <source>History %1 %2</source>
        <translation>Журнал %1 %2</translation>
    </message>
    <message>
        <source>CSV for a spreadsheet of the regional settings (&quot;;&quot; and &quot;%1&quot;)|*.csv</source>
        <translation>CSV для электронной таблицы с региональными настройками (&quot;;&quot; и &quot;%1&quot;)|*.csv</translation>
    </message>
    <message>
        <source>CSV for programs (&quot;,&quot; and &quot;.&quot;)|*.csv</source>
        <translation>CSV для программ (&quot;,&quot; и &quot;.&quot;)|*.csv</translation>
    </message>
    <message>
        <source>The history of %1 was exported to
%2</source>
        <translation>Журнал %1 экспортирован в
%2</translation>
    </message>
    <message>
        <source>Export the chart &quot;%1&quot;</source>
        <translation>Экспорт графика «%1»</translation>
    </message>
    <message>
        <source>PNG image|*.png|PDF document|*.pdf</source>
        <translation>Изображение PNG|*.png|Документ PDF|*.pdf</translation>
    </message>
    <message>
        <source>Runs recorded from %1 to %2; printed %3</source>
        <translation>Расчёты, записанные с %1 по %2; напечатано %3</translation>
    </message>
</context>
<context>
    <name>valdix::TMain</name>
    <message>
        <source>Nothing to calculate: select the files first.</source>
        <translation>Нечего рассчитывать: сначала выберите файлы.</translation>
    </message>
    <message>
        <source>1 file removed from the list.</source>
        <translation>Из списка удалён 1 файл.</translation>
    </message>
    <message>
        <source>%1 files removed from the list.</source>
        <translation>Из списка удалено файлов: %1.</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>Show chromatogram</source>
        <translation>Показать хроматограмму</translation>
    </message>
    <message>
        <source>Blank run for the system suitability</source>
        <translation>Холостая проба для пригодности системы</translation>
    </message>
    <message>
        <source>History of this serial number...</source>
        <translation>Журнал этого заводского номера...</translation>
    </message>
    <message>
        <source>Blank run: </source>
        <translation>Холостая проба: </translation>
    </message>
    <message>
        <source>System suitability...</source>
        <translation>Пригодность системы...</translation>
    </message>
    <message>
        <source>No verdict: the first chromatogram used, %1, has no complete run description (operator, eluents, column number). List a described chromatogram first.</source>
        <translation>Нет заключения: у первой использованной хроматограммы, %1, неполное описание анализа (оператор, элюенты, номер колонки). Поставьте первой в списке хроматограмму с описанием.</translation>
    </message>
    <message>
        <source>Calculating: file %1 of %2
%3</source>
        <translation>Расчёт: файл %1 из %2
%3</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Подтверждение</translation>
    </message>
    <message>
        <source>There is no report page to show</source>
        <translation>Нет страниц протокола для показа</translation>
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
        <translation>не локальный файл</translation>
    </message>
    <message>
        <source>not a file</source>
        <translation>не файл</translation>
    </message>
    <message>
        <source>no such file</source>
        <translation>файл не найден</translation>
    </message>
    <message>
        <source>These files were not added to the list:</source>
        <translation>Эти файлы не добавлены в список:</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Переместить вверх</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Переместить вниз</translation>
    </message>
    <message>
        <source>AIA/ANDI chromatograms</source>
        <translation>Хроматограммы AIA/ANDI</translation>
    </message>
    <message>
        <source>Detector zero-signal record</source>
        <translation>Запись нулевого сигнала детектора</translation>
    </message>
    <message>
        <source>Export as AIA/ANDI file...</source>
        <translation>Экспорт в файл AIA/ANDI...</translation>
    </message>
    <message>
        <source>Run description...</source>
        <translation>Описание анализа...</translation>
    </message>
    <message>
        <source>Export as AIA/ANDI file</source>
        <translation>Экспорт в файл AIA/ANDI</translation>
    </message>
    <message>
        <source>Flat detector record: %1 has one value for %2 min (%3 scans) from %4 min; its drift and noise are understated there.</source>
        <translation>Постоянная запись детектора: %1 имеет одно значение в течение %2 мин (%3 сканов) начиная с %4 мин; дрейф и шум там занижены.</translation>
    </message>
</context>
<context>
    <name>valdix::TPreview</name>
    <message>
        <source>Report saved to %1</source>
        <translation>Протокол сохранён в %1</translation>
    </message>
    <message>
        <source>Print preview</source>
        <translation>Предварительный просмотр</translation>
    </message>
    <message>
        <source>No printer is installed</source>
        <translation>Не установлен ни один принтер</translation>
    </message>
    <message>
        <source>No printer is selected</source>
        <translation>Принтер не выбран</translation>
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
        <translation>Пригодность хроматографической системы</translation>
    </message>
    <message>
        <source>No figures: calculate first.</source>
        <translation>Нет показателей: сначала выполните расчёт.</translation>
    </message>
    <message>
        <source>No figures: %1.</source>
        <translation>Нет показателей: %1.</translation>
    </message>
    <message>
        <source>%1 injections. Height above the %2; widths by linear interpolation.</source>
        <translation>Вводов: %1. Высота над %2; ширина — линейной интерполяцией.</translation>
    </message>
    <message>
        <source>Noise h: %1</source>
        <translation>Шум h: %1</translation>
    </message>
    <message>
        <source>Requirements: %1</source>
        <translation>Требования: %1</translation>
    </message>
    <message>
        <source>Vial</source>
        <translation>Виала</translation>
    </message>
    <message>
        <source>tR, min</source>
        <translation>tR, мин</translation>
    </message>
    <message>
        <source>Area, AU*ul</source>
        <translation>Площадь, е.о.п.*мкл</translation>
    </message>
    <message>
        <source>H, AU</source>
        <translation>H, е.о.п.</translation>
    </message>
    <message>
        <source>W1/2, min</source>
        <translation>W1/2, мин</translation>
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
        <translation>h, е.о.п.</translation>
    </message>
    <message>
        <source>h from</source>
        <translation>h по</translation>
    </message>
    <message>
        <source> (window cut)</source>
        <translation> (окно урезано)</translation>
    </message>
    <message>
        <source>Mean</source>
        <translation>Среднее</translation>
    </message>
    <message>
        <source>RSD, %</source>
        <translation>ОСКО, %</translation>
    </message>
    <message>
        <source>RSDmax, %</source>
        <translation>ОСКОmax, %</translation>
    </message>
    <message>
        <source>Peak %1</source>
        <translation>Пик %1</translation>
    </message>
    <message>
        <source>Detector: %1</source>
        <translation>Детектор: %1</translation>
    </message>
    <message>
        <source>blank</source>
        <translation>холостая проба</translation>
    </message>
    <message>
        <source>same chromatogram</source>
        <translation>та же хроматограмма</translation>
    </message>
    <message>
        <source>none</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>not determined for this or the next peak</source>
        <translation>не определено для этого или следующего пика</translation>
    </message>
</context>
<context>
    <name>valdix::TrendChart</name>
    <message>
        <source>value</source>
        <translation>значение</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>не соответствует</translation>
    </message>
    <message>
        <source>limit</source>
        <translation>предел</translation>
    </message>
    <message>
        <source>mean</source>
        <translation>среднее</translation>
    </message>
    <message>
        <source>±2 SD</source>
        <translation>±2 СКО</translation>
    </message>
    <message>
        <source>±3 SD</source>
        <translation>±3 СКО</translation>
    </message>
    <message>
        <source>Run %1</source>
        <translation>Расчёт %1</translation>
    </message>
    <message>
        <source>not computed</source>
        <translation>не вычислено</translation>
    </message>
    <message>
        <source>limit %1</source>
        <translation>предел %1</translation>
    </message>
    <message>
        <source>lower limit %1</source>
        <translation>нижний предел %1</translation>
    </message>
    <message>
        <source>No recorded runs in this range</source>
        <translation>Нет записанных расчётов в этом интервале</translation>
    </message>
    <message>
        <source>Export this chart...</source>
        <translation>Экспорт этого графика...</translation>
    </message>
</context>
</TS>
