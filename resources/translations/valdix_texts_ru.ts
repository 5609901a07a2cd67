<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name></name>
    <message id="valdix-1">
        <source>Chromatogram read error
</source>
        <translation>Ошибка чтения хроматограммы
</translation>
    </message>
    <message id="valdix-2">
        <source>Low memory
</source>
        <translation>Недостаточно памяти
</translation>
    </message>
    <message id="valdix-3">
        <source>Base wave lehght in the chromatogram is absent
</source>
        <translation>В хроматограмме нет основной длины волны
</translation>
    </message>
    <message id="valdix-4">
        <source>Peak for calculation not found
</source>
        <translation>Не найден пик для расчёта
</translation>
    </message>
    <message id="valdix-5">
        <source>Chromatogram have been deleted from list
</source>
        <translation>Хроматограмма удалена из списка
</translation>
    </message>
    <message id="valdix-6">
        <source>One-beam </source>
        <translation>Однолучевой </translation>
    </message>
    <message id="valdix-7">
        <source>Two-beams </source>
        <translation>Двухлучевой </translation>
    </message>
    <message id="valdix-10">
        <source>Retention time standard deviation test failed!</source>
        <translation>Проверка СКО времён удерживания не пройдена!</translation>
    </message>
    <message id="valdix-11">
        <source>Retention time standard deviation test completed successfully!</source>
        <translation>Проверка СКО времён удерживания успешно пройдена!</translation>
    </message>
    <message id="valdix-12">
        <source>Signal standard deviation test completed successfully!</source>
        <translation>Проверка СКО выходного сигнала успешно пройдена!</translation>
    </message>
    <message id="valdix-13">
        <source>Signal standard deviation test failed!</source>
        <translation>Проверка СКО выходного сигнала не пройдена!</translation>
    </message>
    <message id="valdix-14">
        <source>OK!</source>
        <translation>НОРМА!</translation>
    </message>
    <message id="valdix-15">
        <source>  got: </source>
        <translation>  получено: </translation>
    </message>
    <message id="valdix-17">
        <source>FAILED!</source>
        <translation>НЕ СООТВЕТСТВУЕТ!</translation>
    </message>
    <message id="valdix-18">
        <source>Peak #</source>
        <translation>Пик №</translation>
    </message>
    <message id="valdix-19">
        <source>Tav, min</source>
        <translation>Tср, мин</translation>
    </message>
    <message id="valdix-20">
        <source>SD(T), %</source>
        <translation>СКО(T), %</translation>
    </message>
    <message id="valdix-21">
        <source>Peak area</source>
        <translation>Площадь пика</translation>
    </message>
    <message id="valdix-22">
        <source>SD(peak area), %</source>
        <translation>СКО(площади), %</translation>
    </message>
    <message id="valdix-23">
        <source>Average</source>
        <translation>Среднее</translation>
    </message>
    <message id="valdix-24">
        <source>Select file(s) for calculating</source>
        <translation>Выбрать файлы для расчёта</translation>
    </message>
    <message id="valdix-25">
        <source>Start calculation</source>
        <translation>Начать расчёт</translation>
    </message>
    <message id="valdix-26">
        <source>Print of results</source>
        <translation>Печать результатов</translation>
    </message>
    <message id="valdix-27">
        <source>Clear list or selected item</source>
        <translation>Очистить список или выбранный элемент</translation>
    </message>
    <message id="valdix-28">
        <source>Quit</source>
        <translation>Выход</translation>
    </message>
    <message id="valdix-29">
        <source>Scale 100%</source>
        <translation>Масштаб 100%</translation>
    </message>
    <message id="valdix-30">
        <source>Fit to wide</source>
        <translation>По ширине</translation>
    </message>
    <message id="valdix-31">
        <source>Fit to page</source>
        <translation>По странице</translation>
    </message>
    <message id="valdix-33">
        <source>Print</source>
        <translation>Печать</translation>
    </message>
    <message id="valdix-34">
        <source>Save report</source>
        <translation>Сохранить протокол</translation>
    </message>
    <message id="valdix-35">
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message id="valdix-36">
        <source>Select file(s)</source>
        <translation>Выбор файлов</translation>
    </message>
    <message id="valdix-37">
        <source>Chromatograms &amp; detector files|*.chr;*.det</source>
        <translation>Хроматограммы и файлы детектора|*.chr;*.det</translation>
    </message>
    <message id="valdix-38">
        <source>Save report (select format)</source>
        <translation>Сохранить протокол (выберите формат)</translation>
    </message>
    <message id="valdix-39">
        <source>RTF |*.RTF|PDF |*.PDF|HTML |*.HTML</source>
        <translation>RTF |*.RTF|PDF |*.PDF|HTML |*.HTML</translation>
    </message>
    <message id="valdix-40">
        <source>Do you want to quit?</source>
        <translation>Завершить работу программы?</translation>
    </message>
    <message id="valdix-41">
        <source>Exiting</source>
        <translation>Выход</translation>
    </message>
    <message id="valdix-42">
        <source>Select files and calculate first!</source>
        <translation>Сначала выберите файлы и выполните расчёт!</translation>
    </message>
    <message id="valdix-43">
        <source>WARNING!</source>
        <translation>ВНИМАНИЕ!</translation>
    </message>
    <message id="valdix-44">
        <source>Repeated files have been ignored</source>
        <translation>Повторяющиеся файлы пропущены</translation>
    </message>
    <message id="valdix-45">
        <source>retention Time, min</source>
        <translation>время удерживания, мин</translation>
    </message>
    <message id="valdix-46">
        <source>Standard deviation of Time, %</source>
        <translation>СКО времени удерживания, %</translation>
    </message>
    <message id="valdix-47">
        <source>Peak area, AU*ul</source>
        <translation>Площадь пика, е.о.п.*мкл</translation>
    </message>
    <message id="valdix-48">
        <source>Standard deviation of peak area, %</source>
        <translation>СКО площади пика, %</translation>
    </message>
    <message id="valdix-50">
        <source>The Detector is ready for use</source>
        <translation>Детектор пригоден к эксплуатации</translation>
    </message>
    <message id="valdix-51">
        <source>Using of the Detector is prohibited</source>
        <translation>Эксплуатация детектора запрещена</translation>
    </message>
    <message id="valdix-52">
        <source>Report have been forwarded to print. Check selected printer</source>
        <translation>Протокол отправлен на печать. Проверьте выбранный принтер</translation>
    </message>
    <message id="valdix-55">
        <source>Input the Serial # of your chromatograph</source>
        <translation>Введите заводской № хроматографа</translation>
    </message>
    <message id="valdix-58">
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message id="valdix-59">
        <source>List</source>
        <translation>Список</translation>
    </message>
    <message id="valdix-60">
        <source>Delete the selected item or whole list?</source>
        <translation>Удалить выбранный элемент или весь список?</translation>
    </message>
    <message id="valdix-61">
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message id="valdix-62">
        <source>HPLC &apos;Brelvatron K-17&apos;</source>
        <translation>ВЭЖХ &apos;Brelvatron K-17&apos;</translation>
    </message>
    <message id="valdix-63">
        <source>Serial #:</source>
        <translation>Зав. №:</translation>
    </message>
    <message id="valdix-64">
        <source>DETECTOR VALIDATION REPORT</source>
        <translation>ПРОТОКОЛ ПРОВЕРКИ ДЕТЕКТОРА</translation>
    </message>
    <message id="valdix-65">
        <source>File:</source>
        <translation>Файл:</translation>
    </message>
    <message id="valdix-66">
        <source>Operator:</source>
        <translation>Оператор:</translation>
    </message>
    <message id="valdix-67">
        <source>Detector param. set:</source>
        <translation>Параметры детектора:</translation>
    </message>
    <message id="valdix-68">
        <source>Wave lenght</source>
        <translation>Длина волны</translation>
    </message>
    <message id="valdix-69">
        <source>nm; measurement time, s:</source>
        <translation>нм; время измерения, с:</translation>
    </message>
    <message id="valdix-70">
        <source>measurement method:</source>
        <translation>метод измерения:</translation>
    </message>
    <message id="valdix-71">
        <source>detector start: manually; cell: simulator</source>
        <translation>запуск детектора: вручную; кювета: имитатор</translation>
    </message>
    <message id="valdix-72">
        <source>&lt;b&gt;Envireonmental conditions&lt;/b&gt; in accordance with the instruction manual&apos;s &apos;NORMAL&apos;</source>
        <translation>&lt;b&gt;Условия окружающей среды&lt;/b&gt; соответствуют &apos;НОРМАЛЬНЫМ&apos; по руководству по эксплуатации</translation>
    </message>
    <message id="valdix-73">
        <source> </source>
        <translation> </translation>
    </message>
    <message id="valdix-74">
        <source>Detector data obtained:</source>
        <translation>Полученные данные детектора:</translation>
    </message>
    <message id="valdix-75">
        <source>Drift of the zero signal (AU/h):</source>
        <translation>Дрейф нулевого сигнала (е.о.п./ч):</translation>
    </message>
    <message id="valdix-76">
        <source>The value of fluctuating noise (peak-to-peak, AU):</source>
        <translation>Уровень флуктуационных шумов (от пика до пика, е.о.п.):</translation>
    </message>
    <message id="valdix-77">
        <source>Note:</source>
        <translation>Примечание:</translation>
    </message>
    <message id="valdix-78">
        <source>These values are given in terms of 1 cm length of the sample cell</source>
        <translation>Значения приведены к длине оптического пути кюветы 1 см</translation>
    </message>
    <message id="valdix-79">
        <source>Fixed technical requirements:</source>
        <translation>Установленные технические требования:</translation>
    </message>
    <message id="valdix-80">
        <source>Drift&lt;1*10&lt;sup&gt;-4&lt;/sup&gt;, Noise&lt;2*10&lt;sup&gt;-4&lt;/sup&gt; Both in double beam mode.</source>
        <translation>Дрейф&lt;1*10&lt;sup&gt;-4&lt;/sup&gt;, шум&lt;2*10&lt;sup&gt;-4&lt;/sup&gt;, оба в двухлучевом режиме.</translation>
    </message>
    <message id="valdix-81">
        <source>Validation results:</source>
        <translation>Результаты проверки:</translation>
    </message>
    <message id="valdix-82">
        <source>The drift of the zero signal is</source>
        <translation>Дрейф нулевого сигнала</translation>
    </message>
    <message id="valdix-83">
        <source>The value of fluctuating noise is </source>
        <translation>Уровень флуктуационных шумов </translation>
    </message>
    <message id="valdix-84">
        <source>Signature of operator</source>
        <translation>Подпись оператора</translation>
    </message>
    <message id="valdix-85">
        <source>date</source>
        <translation>дата</translation>
    </message>
    <message id="valdix-86">
        <source>Signature of the autorities</source>
        <translation>Подпись руководителя</translation>
    </message>
    <message id="valdix-87">
        <source>date</source>
        <translation>дата</translation>
    </message>
    <message id="valdix-88">
        <source>The report created by the program Valdix, ver.</source>
        <translation>Протокол создан программой Valdix, версия</translation>
    </message>
    <message id="valdix-89">
        <source>Form 10Va</source>
        <translation>Форма 10Va</translation>
    </message>
    <message id="valdix-90">
        <source>Page 1/1</source>
        <translation>Стр. 1/1</translation>
    </message>
    <message id="valdix-97">
        <source>HPLC &apos;Brelvatron K-17&apos;</source>
        <translation>ВЭЖХ &apos;Brelvatron K-17&apos;</translation>
    </message>
    <message id="valdix-98">
        <source>Serial #:</source>
        <translation>Зав. №:</translation>
    </message>
    <message id="valdix-99">
        <source>REPORT ON VALIDATION CHROMATOGRAPHIC SYSTEM</source>
        <translation>ПРОТОКОЛ ПРОВЕРКИ ХРОМАТОГРАФИЧЕСКОЙ СИСТЕМЫ</translation>
    </message>
    <message id="valdix-100">
        <source>Experiment evaluation date:</source>
        <translation>Дата проведения эксперимента:</translation>
    </message>
    <message id="valdix-101">
        <source>Operator</source>
        <translation>Оператор</translation>
    </message>
    <message id="valdix-102">
        <source> </source>
        <translation> </translation>
    </message>
    <message id="valdix-103">
        <source>Sample:</source>
        <translation>Проба:</translation>
    </message>
    <message id="valdix-104">
        <source>Column:</source>
        <translation>Колонка:</translation>
    </message>
    <message id="valdix-105">
        <source>Determining of standard deviation (SD) of the chromatograph output signal (peak areas) and SD of retention times</source>
        <translation>Определение СКО выходного сигнала хроматографа (площадей пиков) и СКО времён удерживания</translation>
    </message>
    <message id="valdix-106">
        <source>Temperature</source>
        <translation>Температура</translation>
    </message>
    <message id="valdix-107">
        <source>Detector params:</source>
        <translation>Параметры детектора:</translation>
    </message>
    <message id="valdix-108">
        <source>Eluents
A
B</source>
        <translation>Элюенты
A
B</translation>
    </message>
    <message id="valdix-109">
        <source>Gradient table:  Step             Reg      0       1
                 Volume, ul
                 %B
                 Flow, ul/min</source>
        <translation>Градиент:        Шаг              Рег      0       1
                 Объём, мкл
                 %B
                 Расход, мкл/мин</translation>
    </message>
    <message id="valdix-110">
        <source>Maximum pressure, MPa:</source>
        <translation>Максимальное давление, МПа:</translation>
    </message>
    <message id="valdix-111">
        <source>&lt;b&gt;Envireonmental conditions &lt;/b&gt;in accordance with the instruction manual&apos;s &apos;normal&apos;</source>
        <translation>&lt;b&gt;Условия окружающей среды &lt;/b&gt;соответствуют &apos;нормальным&apos; по руководству по эксплуатации</translation>
    </message>
    <message id="valdix-112">
        <source>Calculation results:</source>
        <translation>Результаты расчёта:</translation>
    </message>
    <message id="valdix-113">
        <source>Legend:</source>
        <translation>Обозначения:</translation>
    </message>
    <message id="valdix-114">
        <source>T&lt;sub&gt;av&lt;/sub&gt; - average retention time of the peaks
SDT - relative standard deviation of the retention times
S&lt;sub&gt;av&lt;/sub&gt; - average peak area
SDS - relative standard deviation of the signal (peak areas)</source>
        <translation>T&lt;sub&gt;ср&lt;/sub&gt; - среднее время удерживания пиков
SDT - относительное СКО времён удерживания
S&lt;sub&gt;ср&lt;/sub&gt; - средняя площадь пика
SDS - относительное СКО сигнала (площадей пиков)</translation>
    </message>
    <message id="valdix-115">
        <source>Peak #     T&lt;sub&gt;av&lt;/sub&gt;      SDT     Signal     SDS
          min       %       AU*ul      %</source>
        <translation>Пик №      T&lt;sub&gt;ср&lt;/sub&gt;      SDT     Сигнал     SDS
          мин       %       е.о.п.*мкл %</translation>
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
        <translation>Сумма:
Среднее:</translation>
    </message>
    <message id="valdix-118">
        <source>Fixed technical requirements: &lt;/b&gt; SDT&lt;1%,  SDS&lt;1%</source>
        <translation>Установленные технические требования: &lt;/b&gt; SDT&lt;1%,  SDS&lt;1%</translation>
    </message>
    <message id="valdix-119">
        <source>Used files:</source>
        <translation>Использованные файлы:</translation>
    </message>
    <message id="valdix-120">
        <source>Validation results:</source>
        <translation>Результаты проверки:</translation>
    </message>
    <message id="valdix-121">
        <source> </source>
        <translation> </translation>
    </message>
    <message id="valdix-122">
        <source>s</source>
        <translation>с</translation>
    </message>
    <message id="valdix-123">
        <source>Signature of operator</source>
        <translation>Подпись оператора</translation>
    </message>
    <message id="valdix-124">
        <source>Signature of the autoriries</source>
        <translation>Подпись руководителя</translation>
    </message>
    <message id="valdix-125">
        <source>date</source>
        <translation>дата</translation>
    </message>
    <message id="valdix-126">
        <source>date</source>
        <translation>дата</translation>
    </message>
    <message id="valdix-127">
        <source>The report created by the program Valdix, ver.</source>
        <translation>Протокол создан программой Valdix, версия</translation>
    </message>
    <message id="valdix-128">
        <source>Form 11Va</source>
        <translation>Форма 11Va</translation>
    </message>
    <message id="valdix-129">
        <source>Wave length:</source>
        <translation>Длина волны:</translation>
    </message>
    <message id="valdix-130">
        <source>nm,</source>
        <translation>нм,</translation>
    </message>
    <message id="valdix-131">
        <source>, meas.Time: </source>
        <translation>, время изм.: </translation>
    </message>
    <message id="valdix-132">
        <source>ul</source>
        <translation>мкл</translation>
    </message>
    <message id="valdix-133">
        <source>Vials ##</source>
        <translation>Виалы №№</translation>
    </message>
    <message id="valdix-134">
        <source>Measurement method:</source>
        <translation>Метод измерения:</translation>
    </message>
    <message id="valdix-135">
        <source>Linearity:</source>
        <translation>Линейность:</translation>
    </message>
    <message id="valdix-136">
        <source>Page 1/1</source>
        <translation>Стр. 1/1</translation>
    </message>
    <message id="valdix-137">
        <source>The use of device is prohibited</source>
        <translation>Эксплуатация прибора запрещена</translation>
    </message>
    <message id="valdix-138">
        <source>Device is READY to use</source>
        <translation>Прибор ПРИГОДЕН к эксплуатации</translation>
    </message>
    <message id="valdix-141">
        <source>Upper cell</source>
        <translation>Верхняя кювета</translation>
    </message>
    <message id="valdix-142">
        <source>Lower cell</source>
        <translation>Нижняя кювета</translation>
    </message>
    <message id="valdix-143">
        <source>
There is only one DET-file needed. Extra DET-files have been ignored</source>
        <translation>
Нужен только один DET-файл. Лишние DET-файлы пропущены</translation>
    </message>
    <message id="valdix-144">
        <source>Are You sure to use
</source>
        <translation>Использовать принтер
</translation>
    </message>
    <message id="valdix-146">
        <source>Not specified</source>
        <translation>Не указано</translation>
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
        <translation>Valdix — свободная программа (GNU GPL версии 3 или новее), без каких-либо гарантий.</translation>
    </message>
    <message id="valdix-161">
        <source>Licence and notices</source>
        <translation>Лицензия и уведомления</translation>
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
        <translation>ПРИЛОЖЕНИЕ К ПРОТОКОЛУ ПРОВЕРКИ</translation>
    </message>
    <message id="valdix-ANX-anx4">
        <source>The texts the pages above had to cut, in full, and the files the report was made from</source>
        <translation>Тексты, которые пришлось сократить на страницах выше, полностью, и файлы, по которым составлен протокол</translation>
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
        <translation>Приложение</translation>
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
        <translation>ПРИГОДНОСТЬ ХРОМАТОГРАФИЧЕСКОЙ СИСТЕМЫ</translation>
    </message>
    <message id="valdix-SST-sst4">
        <source>Plate number, symmetry factor, resolution, signal-to-noise ratio and repeatability as defined in USP &lt;621&gt; Chromatography (2022) and Ph. Eur. 2.2.46</source>
        <translation>Число теоретических тарелок, фактор симметрии, разрешение, отношение сигнал/шум и сходимость по USP &lt;621&gt; Chromatography (2022) и Ph. Eur. 2.2.46</translation>
    </message>
    <message id="valdix-SST-sst5">
        <source>Injections:</source>
        <translation>Вводы:</translation>
    </message>
    <message id="valdix-SST-sst6">
        <source>Height:</source>
        <translation>Высота:</translation>
    </message>
    <message id="valdix-SST-sstBaseline">
        <source>above the line joining the peak&apos;s feet (the lowest points of its flanks, or the valley); widths interpolated between samples</source>
        <translation>над линией, соединяющей основания пика (нижние точки его склонов или впадину); ширина интерполирована между точками</translation>
    </message>
    <message id="valdix-SST-sst7">
        <source>Noise h:</source>
        <translation>Шум h:</translation>
    </message>
    <message id="valdix-SST-sst8">
        <source>Requirements:</source>
        <translation>Требования:</translation>
    </message>
    <message id="valdix-SST-sst9">
        <source>Means over the injections:</source>
        <translation>Средние по вводам:</translation>
    </message>
    <message id="valdix-SST-sstColPeak">
        <source>Peak
#</source>
        <translation>Пик
№</translation>
    </message>
    <message id="valdix-SST-sstColT">
        <source>t&lt;sub&gt;R&lt;/sub&gt;
min</source>
        <translation>t&lt;sub&gt;R&lt;/sub&gt;
мин</translation>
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
        <translation>Площадь
е.о.п.*мкл</translation>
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
мин</translation>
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
        <translation>Результаты проверки:</translation>
    </message>
    <message id="valdix-SST-sst11">
        <source>Detector:</source>
        <translation>Детектор:</translation>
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
        <translation>Пригодность системы</translation>
    </message>
    <message id="valdix-sst-and">
        <source> and </source>
        <translation> и </translation>
    </message>
    <message id="valdix-sst-baseline">
        <source>straight line between the peak&apos;s feet: from the peak search&apos;s start and end points down each flank to its lowest sample, a valley between two peaks being its own foot</source>
        <translation>прямой, соединяющей основания пика: от начальной и конечной точек поиска пика вниз по каждому склону до его низшей точки; впадина между двумя пиками служит основанием обоим</translation>
    </message>
    <message id="valdix-sst-detector">
        <source>short-term noise (mean peak-to-peak over %1 segments of 0.5 min, x0.153) %2 AU; drift %3 AU/h over a record of %4 min</source>
        <translation>кратковременный шум (среднее от пика до пика по %1 отрезкам по 0,5 мин, x0,153) %2 е.о.п.; дрейф %3 е.о.п./ч по записи длительностью %4 мин</translation>
    </message>
    <message id="valdix-sst-every-injection">
        <source>every injection</source>
        <translation>все вводы</translation>
    </message>
    <message id="valdix-sst-met">
        <source>The system suitability requirements are met</source>
        <translation>Требования пригодности хроматографической системы выполнены</translation>
    </message>
    <message id="valdix-sst-no-detector">
        <source>no detector record in this run</source>
        <translation>в этом расчёте нет записи детектора</translation>
    </message>
    <message id="valdix-sst-no-limits">
        <source>No acceptance limits are set: the figures are not judged</source>
        <translation>Критерии приемлемости не заданы: показатели не оцениваются</translation>
    </message>
    <message id="valdix-sst-no-rsdmax">
        <source>No RSDmax: %1</source>
        <translation>Нет RSDmax: %1</translation>
    </message>
    <message id="valdix-sst-noise-blank">
        <source>range over %1 at each peak&apos;s place in the blank run %2</source>
        <translation>размах в окне %1 на месте каждого пика в холостой пробе %2</translation>
    </message>
    <message id="valdix-sst-noise-missing">
        <source>; for %1 (%2): %3, so S/N is not determined</source>
        <translation>; для %1 (%2): %3, поэтому S/N не определено</translation>
    </message>
    <message id="valdix-sst-noise-nowhere">
        <source>no blank run, and no peak-free stretch of %1 in the chromatograms: S/N not determined</source>
        <translation>нет холостой пробы и нет свободного от пиков участка %1 в хроматограммах: S/N не определено</translation>
    </message>
    <message id="valdix-sst-noise-same">
        <source>range over %1 in the nearest peak-free stretch of the same chromatogram (no blank run)</source>
        <translation>размах в окне %1 на ближайшем свободном от пиков участке той же хроматограммы (без холостой пробы)</translation>
    </message>
    <message id="valdix-sst-none-set">
        <source>none set</source>
        <translation>не заданы</translation>
    </message>
    <message id="valdix-sst-not-all-judged">
        <source>Not all requirements could be judged (%1)</source>
        <translation>Не все требования удалось оценить (%1)</translation>
    </message>
    <message id="valdix-sst-not-determined">
        <source>not determined</source>
        <translation>не определено</translation>
    </message>
    <message id="valdix-sst-not-determined-in">
        <source>not determined (%1)</source>
        <translation>не определено (%1)</translation>
    </message>
    <message id="valdix-sst-not-judged">
        <source>not judged</source>
        <translation>не оценивается</translation>
    </message>
    <message id="valdix-sst-not-judged-for">
        <source> not judged for %1</source>
        <translation> не оценено для: %1</translation>
    </message>
    <message id="valdix-sst-not-met">
        <source>The system suitability requirements are not met</source>
        <translation>Требования пригодности хроматографической системы не выполнены</translation>
    </message>
    <message id="valdix-sst-not-met-unjudged">
        <source>The system suitability requirements are not met; not all could be judged (%1)</source>
        <translation>Требования пригодности хроматографической системы не выполнены; не все удалось оценить (%1)</translation>
    </message>
    <message id="valdix-sst-peak">
        <source>peak </source>
        <translation>пик </translation>
    </message>
    <message id="valdix-sst-peaks">
        <source>peaks </source>
        <translation>пики </translation>
    </message>
    <message id="valdix-sst-reference">
        <source>USP &lt;621&gt; Chromatography (2022); Ph. Eur. 2.2.46 Chromatographic separation techniques</source>
        <translation>USP &lt;621&gt; Chromatography (2022); Ph. Eur. 2.2.46 Хроматографические методы разделения</translation>
    </message>
    <message id="valdix-sst-short-record">
        <source>; the record is shorter than one hour</source>
        <translation>; запись короче одного часа</translation>
    </message>
    <message id="valdix-sst-vial">
        <source>vial </source>
        <translation>виала </translation>
    </message>
    <message id="valdix-sst-vials">
        <source>vials </source>
        <translation>виалы </translation>
    </message>
    <message id="valdix-sst-injections">
        <source>%1 (vials %2)</source>
        <translation>%1 (виалы %2)</translation>
    </message>
    <message id="valdix-sst-nd-note">
        <source>: not determined (the reasons are under Noise h and Validation results)</source>
        <translation>: не определено (причины — в разделах «Шум h» и «Результаты проверки»)</translation>
    </message>
    <message id="valdix-sst-peak-verdicts">
        <source>Peak %1: %2</source>
        <translation>Пик %1: %2</translation>
    </message>
    <message id="valdix-anx-bytes">
        <source>%1 bytes</source>
        <translation>%1 байт</translation>
    </message>
    <message id="valdix-anx-cut">
        <source>Texts cut on the pages, in full:</source>
        <translation>Тексты, сокращённые на страницах, полностью:</translation>
    </message>
    <message id="valdix-anx-files">
        <source>Input files (%1): SHA-256 and size of the bytes the run calculated with, modification time</source>
        <translation>Входные файлы (%1): SHA-256 и размер данных, по которым выполнен расчёт, время изменения</translation>
    </message>
    <message id="valdix-anx-no-files">
        <source>No input files are recorded for this report.</source>
        <translation>Для этого протокола входные файлы не записаны.</translation>
    </message>
    <message id="valdix-anx-page">
        <source>Page %1/%2</source>
        <translation>Стр. %1/%2</translation>
    </message>
    <message id="valdix-anx-unused">
        <source>not used by the run (not read or not loaded)</source>
        <translation>не использован в расчёте (не прочитан или не загружен)</translation>
    </message>
    <message id="valdix-run-vial-below">
        <source>Vial %1 is below -1: the record holds no chromatogram the calculation can use
</source>
        <translation>Виала %1 меньше -1: в записи нет хроматограммы, пригодной для расчёта
</translation>
    </message>
    <message id="valdix-170">
        <source>Record</source>
        <translation>Запись</translation>
    </message>
    <message id="valdix-162">
        <source>* entered by the operator, not read from the data file</source>
        <translation>* введено оператором, не прочитано из файла данных</translation>
    </message>
    <message id="valdix-cli-verify-recorded">
        <source>recorded as %1</source>
        <translation>записана как %1</translation>
    </message>
    <message id="valdix-history-approved-by">
        <source>approved by %1</source>
        <translation>«Утвердил» — %1</translation>
    </message>
    <message id="valdix-history-performed-by">
        <source>performed by %1</source>
        <translation>«Выполнил» — %1</translation>
    </message>
    <message id="valdix-history-reviewed-by">
        <source>reviewed by %1</source>
        <translation>«Проверил» — %1</translation>
    </message>
    <message id="valdix-history-signature-missing">
        <source>%1 records a signature that this file does not carry: %2, %3 (a copy cut back to an earlier signature, or another copy of the report)</source>
        <translation>%1 содержит подпись, которой нет в этом файле: %2, %3 (копия, урезанная до более ранней подписи, или другая копия протокола)</translation>
    </message>
    <message id="valdix-history-signature-unrecorded">
        <source>signature %1 (%2 %3, %4) has no entry in the history at %5: it was not made by Valdix with this history, or its signing was not recorded</source>
        <translation>у подписи %1 (%2 %3, %4) нет записи в журнале %5: она поставлена не программой Valdix с этим журналом, или подписание не было записано</translation>
    </message>
    <message id="valdix-history-signed-as">
        <source>signed as &quot;%1&quot; by %2</source>
        <translation>подпись «%1» — %2</translation>
    </message>
    <message id="valdix-history-signing-entry">
        <source>history entry #%1 of %2</source>
        <translation>запись журнала №%1 для %2</translation>
    </message>
    <message id="valdix-history-witness-unavailable">
        <source>the history cannot be read, so the signings it recorded cannot be compared: %1</source>
        <translation>журнал не читается, поэтому записанные в нём подписания сравнить нельзя: %1</translation>
    </message>
</context>
</TS>
