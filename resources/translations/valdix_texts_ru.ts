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
    <message id="valdix-cli-anchor-broken">
        <source>History at %1: BROKEN; no anchor is given (history verify says more).</source>
        <translation>Журнал %1: НАРУШЕН; якорь не выдаётся (подробнее — history verify).</translation>
    </message>
    <message id="valdix-cli-anchor-empty">
        <source>History at %1: it holds no entries; no anchor is given (history verify says more).</source>
        <translation>Журнал %1: в нём нет записей; якорь не выдаётся (подробнее — history verify).</translation>
    </message>
    <message id="valdix-cli-anchor-matches">
        <source>%1, the anchor matches</source>
        <translation>%1, якорь совпадает</translation>
    </message>
    <message id="valdix-cli-anchors-match">
        <source>%1, all %2 anchors match</source>
        <translation>%1, все якоря (%2) совпадают</translation>
    </message>
    <message id="valdix-cli-anchors-none">
        <source>%1 holds no anchors</source>
        <translation>%1 не содержит якорей</translation>
    </message>
    <message id="valdix-cli-blank-is-detector">
        <source>--blank and --detector name the same file</source>
        <translation>--blank и --detector указывают один и тот же файл</translation>
    </message>
    <message id="valdix-cli-cannot-read">
        <source>cannot read %1</source>
        <translation>не удаётся прочитать %1</translation>
    </message>
    <message id="valdix-cli-cannot-sign">
        <source>%1; no report can be signed</source>
        <translation>%1; протокол нельзя подписать</translation>
    </message>
    <message id="valdix-cli-cannot-verify">
        <source>%1; no report can be verified</source>
        <translation>%1; протокол нельзя проверить</translation>
    </message>
    <message id="valdix-cli-certificate-sha">
        <source>certificate SHA-256 %1</source>
        <translation>сертификат SHA-256 %1</translation>
    </message>
    <message id="valdix-cli-description-problem">
        <source>The run description %1: %2</source>
        <translation>Описание анализа %1: %2</translation>
    </message>
    <message id="valdix-cli-description-unreadable">
        <source>Cannot read the run description %1</source>
        <translation>Не удаётся прочитать описание анализа %1</translation>
    </message>
    <message id="valdix-cli-empty-path">
        <source>an empty path</source>
        <translation>пустой путь</translation>
    </message>
    <message id="valdix-cli-find-report-file">
        <source>find-report needs a report file</source>
        <translation>для find-report нужен файл протокола</translation>
    </message>
    <message id="valdix-cli-folder-not-made">
        <source>Cannot create the folder %1</source>
        <translation>Не удаётся создать папку %1</translation>
    </message>
    <message id="valdix-cli-history-broken">
        <source>History at %1: BROKEN.</source>
        <translation>Журнал %1: НАРУШЕН.</translation>
    </message>
    <message id="valdix-cli-history-empty">
        <source>No history at %1: it holds no entries.</source>
        <translation>Журнала %1 нет: в нём нет записей.</translation>
    </message>
    <message id="valdix-cli-history-intact">
        <source>History at %1: %2 entries of %3 serial numbers, every chain intact</source>
        <translation>Журнал %1: записей — %2, заводских номеров — %3, все цепочки целы</translation>
    </message>
    <message id="valdix-cli-history-intact-one">
        <source>History at %1: %2 entries of %3 serial number, every chain intact</source>
        <translation>Журнал %1: записей — %2, заводских номеров — %3, цепочка цела</translation>
    </message>
    <message id="valdix-cli-json-and-csv">
        <source>--json and --csv exclude each other</source>
        <translation>--json и --csv исключают друг друга</translation>
    </message>
    <message id="valdix-cli-list-last">
        <source>%1 and %2</source>
        <translation>%1 и %2</translation>
    </message>
    <message id="valdix-cli-listing-options">
        <source>--sn, --since, --json and --csv belong to the listing, not to %1</source>
        <translation>--sn, --since, --json и --csv относятся к списку расчётов, а не к %1</translation>
    </message>
    <message id="valdix-cli-meaning-needed">
        <source>--meaning is needed</source>
        <translation>нужен --meaning</translation>
    </message>
    <message id="valdix-cli-meaning-unknown">
        <source>--meaning must be performed, reviewed or approved, not %1</source>
        <translation>--meaning должен быть performed, reviewed или approved, а не %1</translation>
    </message>
    <message id="valdix-cli-module-differs">
        <source>%1 %2 is not the one this program (version %3) was built with: its contents differ, and it is not loaded</source>
        <translation>%1 %2 — не тот, с которым собрана эта программа (версия %3): его содержимое отличается, и он не загружается</translation>
    </message>
    <message id="valdix-cli-module-missing">
        <source>%1 %2 is missing: looked for it at %3</source>
        <translation>%1 %2 отсутствует: искали в %3</translation>
    </message>
    <message id="valdix-cli-module-no-version">
        <source>(none)</source>
        <translation>(нет)</translation>
    </message>
    <message id="valdix-cli-module-unloadable">
        <source>%1 %2 cannot be loaded: %3</source>
        <translation>%1 %2 не удаётся загрузить: %3</translation>
    </message>
    <message id="valdix-cli-module-version">
        <source>%1 %2 belongs to version %3, not to this program&apos;s %4</source>
        <translation>%1 %2 относится к версии %3, а не к версии этой программы %4</translation>
    </message>
    <message id="valdix-cli-needs-file">
        <source>%1 needs a file</source>
        <translation>для %1 нужен файл</translation>
    </message>
    <message id="valdix-cli-needs-value">
        <source>%1 needs a value</source>
        <translation>для %1 нужно значение</translation>
    </message>
    <message id="valdix-cli-no-anchor">
        <source>%1 carries no history anchor (only a PDF report saved from a recorded run does)</source>
        <translation>%1 не содержит якоря журнала (он есть только в протоколе PDF, сохранённом из записанного расчёта)</translation>
    </message>
    <message id="valdix-cli-no-file">
        <source>no file given</source>
        <translation>не указан ни один файл</translation>
    </message>
    <message id="valdix-cli-no-history">
        <source>No history at %1.</source>
        <translation>Журнала %1 нет.</translation>
    </message>
    <message id="valdix-cli-no-name">
        <source>(no name)</source>
        <translation>(без имени)</translation>
    </message>
    <message id="valdix-cli-no-page">
        <source>There is no report page to save: the run had no detector record and fewer than two usable chromatograms</source>
        <translation>Нет страниц протокола для сохранения: в расчёте нет записи детектора и меньше двух пригодных хроматограмм</translation>
    </message>
    <message id="valdix-cli-no-report">
        <source>no report file given</source>
        <translation>не указан файл протокола</translation>
    </message>
    <message id="valdix-cli-no-report-module">
        <source>%1; no report can be saved</source>
        <translation>%1; протокол нельзя сохранить</translation>
    </message>
    <message id="valdix-cli-no-run-saved">
        <source>No recorded run saved %1.</source>
        <translation>Ни один записанный расчёт не сохранял %1.</translation>
    </message>
    <message id="valdix-cli-no-runs">
        <source>No recorded runs in the history at %1.</source>
        <translation>В журнале %1 нет записанных расчётов.</translation>
    </message>
    <message id="valdix-cli-no-signature">
        <source>No signature.</source>
        <translation>Подписей нет.</translation>
    </message>
    <message id="valdix-cli-no-signing">
        <source>This build of valdix-cli cannot sign or verify reports</source>
        <translation>Эта сборка valdix-cli не умеет подписывать и проверять протоколы</translation>
    </message>
    <message id="valdix-cli-p12-needed">
        <source>--p12 FILE is needed</source>
        <translation>нужен --p12 ФАЙЛ</translation>
    </message>
    <message id="valdix-cli-p12-unreadable">
        <source>cannot read the certificate file %1</source>
        <translation>не удаётся прочитать файл сертификата %1</translation>
    </message>
    <message id="valdix-cli-password-argument">
        <source>a password is never taken from the command line: it is asked on the terminal, or read from standard input with --password-stdin</source>
        <translation>пароль никогда не берётся из командной строки: он запрашивается в терминале или читается со стандартного ввода с --password-stdin</translation>
    </message>
    <message id="valdix-cli-password-prompt">
        <source>Password for %1: </source>
        <translation>Пароль для %1: </translation>
    </message>
    <message id="valdix-cli-program-place-unknown">
        <source>(the system does not tell where this program lies)</source>
        <translation>(система не сообщает, где находится эта программа)</translation>
    </message>
    <message id="valdix-cli-report-extension">
        <source>--report: the file name must end in .pdf, .rtf, .html or .htm: %1</source>
        <translation>--report: имя файла должно оканчиваться на .pdf, .rtf, .html или .htm: %1</translation>
    </message>
    <message id="valdix-cli-report-from-run">
        <source>from the run %1</source>
        <translation>из расчёта %1</translation>
    </message>
    <message id="valdix-cli-report-module">
        <source>The report module</source>
        <translation>Модуль протоколов</translation>
    </message>
    <message id="valdix-cli-report-module-absent">
        <source>The report module was not loaded</source>
        <translation>Модуль протоколов не загружен</translation>
    </message>
    <message id="valdix-cli-report-no-history">
        <source>No history at %1: no run is known for %2</source>
        <translation>Журнала %1 нет: ни один расчёт не известен для %2</translation>
    </message>
    <message id="valdix-cli-report-not-recorded">
        <source>the saved report was not recorded in the history. %1</source>
        <translation>сохранённый протокол не внесён в журнал. %1</translation>
    </message>
    <message id="valdix-cli-report-run">
        <source>Run #%1 of %2, recorded %3 (run %4), saved %5</source>
        <translation>Расчёт №%1 зав. № %2, записан %3 (расчёт %4), сохранил %5</translation>
    </message>
    <message id="valdix-cli-report-run-none">
        <source>No run of the history at %1 saved %2</source>
        <translation>Ни один расчёт журнала %1 не сохранял %2</translation>
    </message>
    <message id="valdix-cli-report-run-unknown">
        <source>from a run that is not in the history (run %1)</source>
        <translation>из расчёта, которого нет в журнале (расчёт %1)</translation>
    </message>
    <message id="valdix-cli-report-saved">
        <source>%1 was saved on %2 by %3</source>
        <translation>%1 сохранён %2 пользователем %3</translation>
    </message>
    <message id="valdix-cli-report-saved-as">
        <source>%1 was saved as %2 on %3 by %4</source>
        <translation>%1 сохранён как %2 %3 пользователем %4</translation>
    </message>
    <message id="valdix-cli-report-unknown">
        <source>No recorded run saved %1 (SHA-256 %2).</source>
        <translation>Ни один записанный расчёт не сохранял %1 (SHA-256 %2).</translation>
    </message>
    <message id="valdix-cli-report-unreadable">
        <source>cannot read the report %1</source>
        <translation>не удаётся прочитать протокол %1</translation>
    </message>
    <message id="valdix-cli-report-unsigned">
        <source>the report carries no signature</source>
        <translation>протокол не содержит подписи</translation>
    </message>
    <message id="valdix-cli-reports-empty-name">
        <source>--reports: an empty file name</source>
        <translation>--reports: пустое имя файла</translation>
    </message>
    <message id="valdix-cli-reports-none">
        <source>--reports needs at least one report file</source>
        <translation>для --reports нужен хотя бы один файл протокола</translation>
    </message>
    <message id="valdix-cli-run-not-recorded">
        <source>the run was not recorded in the history. %1</source>
        <translation>расчёт не внесён в журнал. %1</translation>
    </message>
    <message id="valdix-cli-settings-empty">
        <source>The settings file %1 holds none of the sections %2 and no SN</source>
        <translation>Файл настроек %1 не содержит ни одного из разделов %2 и нет SN</translation>
    </message>
    <message id="valdix-cli-settings-unreadable">
        <source>Cannot read the settings file %1</source>
        <translation>Не удаётся прочитать файл настроек %1</translation>
    </message>
    <message id="valdix-cli-signature-chained">
        <source>chains to a trust anchor</source>
        <translation>цепочка сертификатов ведёт к доверенному корневому сертификату</translation>
    </message>
    <message id="valdix-cli-signature-intact">
        <source>intact</source>
        <translation>цела</translation>
    </message>
    <message id="valdix-cli-signature-not-intact">
        <source>NOT INTACT: %1</source>
        <translation>НАРУШЕНА: %1</translation>
    </message>
    <message id="valdix-cli-signatures-intact">
        <source>Every signature is intact and trusted.</source>
        <translation>Все подписи целы и доверенны.</translation>
    </message>
    <message id="valdix-cli-signed">
        <source>Signed %1: %2 %3, %4</source>
        <translation>Подписан %1: %2 %3, %4</translation>
    </message>
    <message id="valdix-cli-signed-by">
        <source>Signed by</source>
        <translation>Подписал(а)</translation>
    </message>
    <message id="valdix-cli-signer-subject">
        <source>subject %1</source>
        <translation>субъект %1</translation>
    </message>
    <message id="valdix-cli-signing-module">
        <source>The signing module</source>
        <translation>Модуль подписи</translation>
    </message>
    <message id="valdix-cli-signing-not-recorded">
        <source>the signing was not recorded in the history: %1</source>
        <translation>подписание не внесено в журнал: %1</translation>
    </message>
    <message id="valdix-cli-signing-recorded">
        <source>recorded in the history as entry #%1 of %2</source>
        <translation>внесено в журнал как запись №%1 зав. № %2</translation>
    </message>
    <message id="valdix-cli-since-not-date">
        <source>--since: not a date (YYYY-MM-DD or YYYY-MM-DDTHH:MM:SS, UTC): %1</source>
        <translation>--since: это не дата (YYYY-MM-DD или YYYY-MM-DDTHH:MM:SS, UTC): %1</translation>
    </message>
    <message id="valdix-cli-unexpected-argument">
        <source>unexpected argument %1</source>
        <translation>лишний аргумент %1</translation>
    </message>
    <message id="valdix-cli-unknown-option">
        <source>unknown option %1</source>
        <translation>неизвестный параметр %1</translation>
    </message>
    <message id="valdix-cli-unsigned-report">
        <source>the unsigned report (SHA-256 %1)</source>
        <translation>неподписанный протокол (SHA-256 %1)</translation>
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
        <translation>вызов: valdix-cli [--settings ФАЙЛ] [--sn НОМЕР] [--json] [--report ФАЙЛ]
                  [--blank ФАЙЛ] [--detector ФАЙЛ] [--description ФАЙЛ]
                  [--export-aia ПАПКА] [--no-history] ПУТЬ...
       valdix-cli history [--settings ФАЙЛ] [--sn НОМЕР] [--since ДАТА] [--json|--csv]
       valdix-cli history [--settings ФАЙЛ] verify [--reports ФАЙЛ...]
                  [--anchors ФАЙЛ]
       valdix-cli history [--settings ФАЙЛ] anchor
       valdix-cli history [--settings ФАЙЛ] find-report ФАЙЛ
       valdix-cli sign [--settings ФАЙЛ] --p12 ФАЙЛ
                  --meaning performed|reviewed|approved [--password-stdin] ПРОТОКОЛ.pdf
       valdix-cli verify-report [--settings ФАЙЛ] [--trust ФАЙЛ.pem] ПРОТОКОЛ.pdf
  ПУТЬ...          файлы хроматограмм (*.chr, AIA/ANDI *.cdf) и не более одного
                   файла детектора (*.det)
  --settings ФАЙЛ  INI-файл с разделами хранилища настроек
                   (по умолчанию: собственные настройки пользователя)
  --sn НОМЕР       заводской номер хроматографа (по умолчанию: сохранённый)
  --json           вывести результаты одним объектом JSON
  --report ФАЙЛ    сохранить протокол; формат задаётся расширением
                   (.pdf, .rtf, .html или .htm)
  --blank ФАЙЛ     холостая проба для шума при оценке пригодности
                   хроматографической системы; вносится в список и загружается
                   как ПУТЬ (добавляется в конец, если его там нет)
  --detector ФАЙЛ  запись нулевого сигнала детектора в любом формате; вносится
                   в список и загружается как ПУТЬ (добавляется в конец, если
                   его там нет)
  --description ФАЙЛ  INI-файл с разделом [Description] (FlowRate, Wavelength,
                   SampleVolume, Operator, SampleName, EluentA, EluentB,
                   ColumnNumber, ColumnDescription, Temperature, Pressure,
                   MeasureTime, TwoBeam, LowerCell, Linearity, Gradient,
                   SignalFactor) для того, чего нет в самих файлах (файлы AIA);
                   значение из файла главнее, противоречащее ему отклоняется
  --export-aia ПАПКА  записать каждую загруженную запись в ПАПКУ как файл
                   AIA/ANDI (*.cdf)
  --no-history     не вносить расчёт в журнал квалификации
history            записанные расчёты, новые первыми (ДАТА в UTC: ГГГГ-ММ-ДД);
                   хранилище указано в [History] Connection настроек
                   (строка подключения libpq или имя службы), иначе
                   собственный файл пользователя; там же ConnectTimeout,
                   LockTimeout и StatementTimeout: сколько секунд сервер может
                   заставлять расчёт ждать (по умолчанию 10, 15 и 60)
history verify     проверяет базу данных и каждую цепочку хешей и называет
                   первую нарушенную запись; --reports: по вершинам цепочек из
                   сохранённых протоколов PDF; --anchors: по строкам
                   лабораторного журнала
history anchor     вершины цепочек в кратком виде для лабораторного журнала
history find-report ФАЙЛ  расчёт, который сохранил протокол ФАЙЛ
sign               подписывает сохранённый протокол PDF на месте; пароль ключа
                   запрашивается в терминале или читается со стандартного
                   ввода (--password-stdin); [Signatures] TrustAnchors настроек
                   называет сертификаты удостоверяющих центров
verify-report      перечисляет все подписи и расчёт протокола; --trust задаёт
                   сертификаты удостоверяющих центров вместо TrustAnchors
код завершения: 0 расчёт выполнен, 1 ошибка настроек или протокола, 2 ошибка
  вызова, 3 расчёт выполнен, но не внесён в журнал (результаты выведены);
  verify, anchor и find-report: 0 цел или найден, 1 нарушен, не найден или
  ошибка; sign: 0 подписан и записан в журнал; verify-report: 0 только если
  каждая подпись цела
</translation>
    </message>
    <message id="valdix-cli-verify-anchor">
        <source>the anchor %1 of %2: %3</source>
        <translation>якорь %1 из %2: %3</translation>
    </message>
    <message id="valdix-cli-verify-database">
        <source>the database: %1</source>
        <translation>база данных: %1</translation>
    </message>
    <message id="valdix-cli-verify-entry">
        <source>%1, entry %2</source>
        <translation>%1, запись %2</translation>
    </message>
    <message id="valdix-cli-verify-failed">
        <source>FAILED: %1</source>
        <translation>НЕ ПРОЙДЕНО: %1</translation>
    </message>
    <message id="valdix-cli-verify-recorded">
        <source>%1 (recorded %2)</source>
        <translation>%1 (записана %2)</translation>
    </message>
    <message id="valdix-cli-verify-serial">
        <source>serial number &quot;%1&quot;</source>
        <translation>зав. № «%1»</translation>
    </message>
    <message id="valdix-cli-warning">
        <source>warning: %1</source>
        <translation>предупреждение: %1</translation>
    </message>
    <message id="valdix-history-anchor-chain-gone">
        <source>the serial number&apos;s chain is not in the history (removed, or the history was put back from an older copy)</source>
        <translation>цепочки этого заводского номера нет в журнале (удалена, или журнал восстановлен из более старой копии)</translation>
    </message>
    <message id="valdix-history-anchor-cut">
        <source>entry %1 is missing: the chain now ends at entry %2 (entries were cut off, or the history was put back from an older copy)</source>
        <translation>записи %1 нет: цепочка теперь заканчивается записью %2 (записи отрезаны, или журнал восстановлен из более старой копии)</translation>
    </message>
    <message id="valdix-history-anchor-heading">
        <source>Heads of the history at %1, %2 (serial number, #entry, first hash digits):</source>
        <translation>Вершины цепочек журнала %1, %2 (зав. №, №записи, первые цифры хеша):</translation>
    </message>
    <message id="valdix-history-anchor-line">
        <source>%1 line %2</source>
        <translation>%1, строка %2</translation>
    </message>
    <message id="valdix-history-anchor-rewritten">
        <source>entry %1 is no longer the one recorded then (the history was rewritten from there or before)</source>
        <translation>запись %1 уже не та, что была записана тогда (журнал переписан с этого места или раньше)</translation>
    </message>
    <message id="valdix-history-chain-broken">
        <source>it does not follow the entry before it (hash chain broken)</source>
        <translation>она не продолжает предыдущую запись (цепочка хешей нарушена)</translation>
    </message>
    <message id="valdix-history-columns-differ">
        <source>its listed columns differ from its recorded contents</source>
        <translation>её столбцы в списке отличаются от записанного содержимого</translation>
    </message>
    <message id="valdix-history-constraint-missing">
        <source>the constraint %1 of %2 is missing</source>
        <translation>ограничение %1 таблицы %2 отсутствует</translation>
    </message>
    <message id="valdix-history-entries-all-missing">
        <source>its %1 entries are missing</source>
        <translation>отсутствуют все записи цепочки (%1)</translation>
    </message>
    <message id="valdix-history-entries-missing">
        <source>entries %1 to %2 are missing</source>
        <translation>записи с %1 по %2 отсутствуют</translation>
    </message>
    <message id="valdix-history-entry-before-missing">
        <source>entry %1 before it is missing</source>
        <translation>предшествующая ей запись %1 отсутствует</translation>
    </message>
    <message id="valdix-history-entry-not-canonical">
        <source>its contents are not a history entry in canonical form</source>
        <translation>её содержимое — не запись журнала в каноническом виде</translation>
    </message>
    <message id="valdix-history-hash-mismatch">
        <source>its contents do not match its hash (changed after it was recorded)</source>
        <translation>её содержимое не совпадает с её хешем (изменена после записи)</translation>
    </message>
    <message id="valdix-history-head-mismatch">
        <source>the chain head does not match its last entry</source>
        <translation>вершина цепочки не совпадает с её последней записью</translation>
    </message>
    <message id="valdix-history-integrity">
        <source>the database&apos;s integrity check reports: %1</source>
        <translation>проверка целостности базы данных сообщает: %1</translation>
    </message>
    <message id="valdix-history-integrity-incomplete">
        <source>the database&apos;s integrity check cannot complete: %1</source>
        <translation>проверку целостности базы данных не удаётся завершить: %1</translation>
    </message>
    <message id="valdix-history-libpq-symbol">
        <source>the PostgreSQL client library %1 has no %2</source>
        <translation>в клиентской библиотеке PostgreSQL %1 нет %2</translation>
    </message>
    <message id="valdix-history-libpq-unloadable">
        <source>the PostgreSQL client library %1 cannot be loaded (%2)</source>
        <translation>клиентскую библиотеку PostgreSQL %1 не удаётся загрузить (%2)</translation>
    </message>
    <message id="valdix-history-list-drift">
        <source>drift</source>
        <translation>дрейф</translation>
    </message>
    <message id="valdix-history-list-noise">
        <source>noise</source>
        <translation>шум</translation>
    </message>
    <message id="valdix-history-list-reports">
        <source>reports %1</source>
        <translation>протоколов %1</translation>
    </message>
    <message id="valdix-history-list-rsd-area">
        <source>RSD S</source>
        <translation>ОСКО S</translation>
    </message>
    <message id="valdix-history-list-rsd-time">
        <source>RSD t</source>
        <translation>ОСКО t</translation>
    </message>
    <message id="valdix-history-list-signatures">
        <source>signatures %1</source>
        <translation>подписей %1</translation>
    </message>
    <message id="valdix-history-newer">
        <source>The history at %1 was written by a newer version of the program</source>
        <translation>Журнал %1 записан более новой версией программы</translation>
    </message>
    <message id="valdix-history-no-head">
        <source>the chain has no head</source>
        <translation>у цепочки нет вершины</translation>
    </message>
    <message id="valdix-history-no-postgres">
        <source>this build of Valdix keeps its history in SQLite only; a PostgreSQL history needs the Linux build</source>
        <translation>эта сборка Valdix ведёт журнал только в SQLite; для журнала в PostgreSQL нужна сборка для Linux</translation>
    </message>
    <message id="valdix-history-none">
        <source>There is no history at %1</source>
        <translation>Журнала %1 нет</translation>
    </message>
    <message id="valdix-history-not-anchor">
        <source>%1 is not an anchor (serial number, #entry, at least %2 hash digits): %3</source>
        <translation>%1 — не якорь (зав. №, №записи, не менее %2 цифр хеша): %3</translation>
    </message>
    <message id="valdix-history-not-canonical">
        <source>The history at %1 was not written: the entry could not be put in its canonical form</source>
        <translation>Журнал %1 не записан: запись не удалось привести к каноническому виду</translation>
    </message>
    <message id="valdix-history-not-judged">
        <source>not judged</source>
        <translation>не оценивается</translation>
    </message>
    <message id="valdix-history-not-opened">
        <source>The history at %1 cannot be opened: %2</source>
        <translation>Журнал %1 не удаётся открыть: %2</translation>
    </message>
    <message id="valdix-history-not-read-written">
        <source>The history at %1 cannot be read or written: %2</source>
        <translation>Журнал %1 не удаётся прочитать или записать: %2</translation>
    </message>
    <message id="valdix-history-not-written">
        <source>The history at %1 cannot be written: %2</source>
        <translation>В журнал %1 не удаётся записать: %2</translation>
    </message>
    <message id="valdix-history-out-of-memory">
        <source>out of memory</source>
        <translation>недостаточно памяти</translation>
    </message>
    <message id="valdix-history-out-of-order">
        <source>it is out of order: entry %1 was expected here</source>
        <translation>она не на своём месте: здесь ожидалась запись %1</translation>
    </message>
    <message id="valdix-history-path-invalid">
        <source>the path is not valid</source>
        <translation>путь недопустим</translation>
    </message>
    <message id="valdix-history-pg-connect-timeout">
        <source>the server did not answer within the connect timeout of %1 s</source>
        <translation>сервер не ответил за время ожидания подключения %1 с</translation>
    </message>
    <message id="valdix-history-pg-database">
        <source>database %1</source>
        <translation>база данных %1</translation>
    </message>
    <message id="valdix-history-pg-lock-timeout">
        <source>another connection has held the chain for longer than the lock timeout of %1 s</source>
        <translation>другое подключение удерживает цепочку дольше времени ожидания блокировки %1 с</translation>
    </message>
    <message id="valdix-history-pg-may-change">
        <source>may change or delete the history&apos;s entries</source>
        <translation>может изменять или удалять записи журнала</translation>
    </message>
    <message id="valdix-history-pg-no-answer">
        <source>the server did not answer within %1 s (the statement timeout and %2 s for the way there and back)</source>
        <translation>сервер не ответил за %1 с (время ожидания выполнения запроса и %2 с на передачу туда и обратно)</translation>
    </message>
    <message id="valdix-history-pg-owner">
        <source>owns the history&apos;s tables</source>
        <translation>владеет таблицами журнала</translation>
    </message>
    <message id="valdix-history-pg-port">
        <source>port %1</source>
        <translation>порт %1</translation>
    </message>
    <message id="valdix-history-pg-powerful-user">
        <source>The history at %1 is opened as the user %2, who %3: the database&apos;s refusal of changes does not hold against this user. Connect as a writer role that may only insert and read entries (see the README).</source>
        <translation>Журнал %1 открыт от имени пользователя %2, который %3: запрет изменений в базе данных против этого пользователя не действует. Подключайтесь от роли записи, которой разрешено только добавлять и читать записи (см. README).</translation>
    </message>
    <message id="valdix-history-pg-server">
        <source>server %1</source>
        <translation>сервер %1</translation>
    </message>
    <message id="valdix-history-pg-statement-timeout">
        <source>the server did not finish within the statement timeout of %1 s</source>
        <translation>сервер не завершил запрос за время ожидания выполнения %1 с</translation>
    </message>
    <message id="valdix-history-pg-superuser">
        <source>is a superuser</source>
        <translation>является суперпользователем</translation>
    </message>
    <message id="valdix-history-pg-user">
        <source>user %1</source>
        <translation>пользователь %1</translation>
    </message>
    <message id="valdix-history-report-no-run">
        <source>the history at %1 has no run that saved this report (SHA-256 %2)</source>
        <translation>в журнале %1 нет расчёта, сохранившего этот протокол (SHA-256 %2)</translation>
    </message>
    <message id="valdix-history-report-unreadable">
        <source>The saved report %1 cannot be read back.</source>
        <translation>Сохранённый протокол %1 не удаётся прочитать обратно.</translation>
    </message>
    <message id="valdix-history-run-not-in-chain">
        <source>it names a run that is not in the chain before it</source>
        <translation>она ссылается на расчёт, которого нет в цепочке до неё</translation>
    </message>
    <message id="valdix-history-timeout-setting">
        <source>The value %1 of the section %2 must be a whole number of seconds from 1 to %3, not &quot;%4&quot;</source>
        <translation>Значение %1 раздела %2 должно быть целым числом секунд от 1 до %3, а не «%4»</translation>
    </message>
    <message id="valdix-history-trigger-changed">
        <source>the trigger %1 is not the one the program made</source>
        <translation>триггер %1 — не тот, что создала программа</translation>
    </message>
    <message id="valdix-history-trigger-disabled">
        <source>the trigger %1 that refuses changes to entries is disabled</source>
        <translation>триггер %1, запрещающий изменение записей, отключён</translation>
    </message>
    <message id="valdix-history-trigger-missing">
        <source>the trigger %1 that refuses changes to entries is missing</source>
        <translation>триггер %1, запрещающий изменение записей, отсутствует</translation>
    </message>
    <message id="valdix-settings-type">
        <source>Invalid data type for &apos;%1&apos;</source>
        <translation>Недопустимый тип данных для «%1»</translation>
    </message>
    <message id="valdix-settings-unreadable">
        <source>Failed to read the settings from %1</source>
        <translation>Не удалось прочитать настройки из %1</translation>
    </message>
    <message id="valdix-settings-unwritable">
        <source>Failed to set data for &apos;%1&apos;
%2 in &apos;%3&apos;</source>
        <translation>Не удалось записать данные для «%1»
%2 в «%3»</translation>
    </message>
    <message id="valdix-cli-report-not-saved">
        <source>The report could not be saved</source>
        <translation>Протокол не удалось сохранить</translation>
    </message>
    <message id="valdix-history-anchor-deleted">
        <source>entry %1 is missing although the chain goes on to entry %2 (it was deleted)</source>
        <translation>запись %1 отсутствует, хотя цепочка продолжается до записи %2 (она была удалена)</translation>
    </message>
    <message id="valdix-aia-bad-delay">
        <source>actual_delay_time is no time a signal can start at</source>
        <translation>actual_delay_time не является временем, с которого может начинаться сигнал</translation>
    </message>
    <message id="valdix-aia-bad-interval">
        <source>actual_sampling_interval is no usable time between two samples</source>
        <translation>actual_sampling_interval не является пригодным интервалом между двумя точками</translation>
    </message>
    <message id="valdix-aia-damaged">
        <source>this netCDF file is damaged: %1</source>
        <translation>этот файл netCDF повреждён: %1</translation>
    </message>
    <message id="valdix-aia-delay-nan">
        <source>actual_delay_time is not a number</source>
        <translation>actual_delay_time не является числом</translation>
    </message>
    <message id="valdix-aia-file-unit">
        <source>file unit</source>
        <translation>единицу файла</translation>
    </message>
    <message id="valdix-aia-no-interval">
        <source>actual_sampling_interval is missing or not a time above 0</source>
        <translation>actual_sampling_interval отсутствует или не является временем больше 0</translation>
    </message>
    <message id="valdix-aia-no-ordinate">
        <source>this netCDF file holds no ordinate_values: it is no AIA chromatogram</source>
        <translation>в этом файле netCDF нет ordinate_values: это не хроматограмма AIA</translation>
    </message>
    <message id="valdix-aia-not-uniform">
        <source>the signal is not sampled at equal intervals (uniform_sampling_flag N): resample it on export</source>
        <translation>сигнал записан с неравными интервалами (uniform_sampling_flag N): при экспорте задайте равный шаг</translation>
    </message>
    <message id="valdix-aia-ordinate-text">
        <source>ordinate_values holds text, not numbers</source>
        <translation>ordinate_values содержит текст, а не числа</translation>
    </message>
    <message id="valdix-aia-scale-nan">
        <source>ordinate_values has a scale_factor or add_offset that is not a number</source>
        <translation>scale_factor или add_offset у ordinate_values не является числом</translation>
    </message>
    <message id="valdix-aia-too-long">
        <source>ordinate_values holds more values than a record can</source>
        <translation>ordinate_values содержит больше значений, чем вмещает запись</translation>
    </message>
    <message id="valdix-aia-unit">
        <source>the signal unit &quot;%1&quot; is no absorbance (AU, mAU, uAU): give the run description&apos;s SignalFactor in AU per %2</source>
        <translation>единица сигнала «%1» не является единицей оптической плотности (AU, mAU, uAU): укажите в описании анализа SignalFactor в е.о.п. на %2</translation>
    </message>
    <message id="valdix-aia-value-nan">
        <source>ordinate value %1 is not a number</source>
        <translation>значение ординаты %1 не является числом</translation>
    </message>
    <message id="valdix-description-factor-value">
        <source>must be a number of AU above 0</source>
        <translation>должно быть числом е.о.п. больше 0</translation>
    </message>
    <message id="valdix-description-flag">
        <source>must be 0 or 1</source>
        <translation>должно быть 0 или 1</translation>
    </message>
    <message id="valdix-description-flow">
        <source>the run description gives FlowRate %1 ul/min, the file %2 ul/min</source>
        <translation>в описании анализа FlowRate %1 мкл/мин, в файле %2 мкл/мин</translation>
    </message>
    <message id="valdix-description-flow-value">
        <source>must be a whole number of ul/min above 0</source>
        <translation>должно быть целым числом мкл/мин больше 0</translation>
    </message>
    <message id="valdix-description-line">
        <source>line %1: </source>
        <translation>строка %1: </translation>
    </message>
    <message id="valdix-description-measure-time">
        <source>the run description&apos;s MeasureTime %1 s is no measurement time of the detector with its TwoBeam and Linearity</source>
        <translation>MeasureTime %1 с из описания анализа не является временем измерения детектора при его TwoBeam и Linearity</translation>
    </message>
    <message id="valdix-description-no-equals">
        <source>no &quot;=&quot; in &quot;%1&quot;</source>
        <translation>нет «=» в «%1»</translation>
    </message>
    <message id="valdix-description-no-section">
        <source>there is no [Description] section</source>
        <translation>нет раздела [Description]</translation>
    </message>
    <message id="valdix-description-pressure-value">
        <source>must be a number (MPa)</source>
        <translation>должно быть числом (МПа)</translation>
    </message>
    <message id="valdix-description-section">
        <source>a section name without &quot;]&quot;</source>
        <translation>имя раздела без «]»</translation>
    </message>
    <message id="valdix-description-step">
        <source>the step &quot;%1&quot; is not volume:percentB:flow in whole numbers</source>
        <translation>шаг «%1» не имеет вида объём:процентB:поток в целых числах</translation>
    </message>
    <message id="valdix-description-steps">
        <source>more than %1 steps</source>
        <translation>больше %1 шагов</translation>
    </message>
    <message id="valdix-description-temperature-value">
        <source>must be a number (degrees C)</source>
        <translation>должно быть числом (°C)</translation>
    </message>
    <message id="valdix-description-time-value">
        <source>must be a number of seconds above 0</source>
        <translation>должно быть числом секунд больше 0</translation>
    </message>
    <message id="valdix-description-unknown-field">
        <source>is not known</source>
        <translation>неизвестно</translation>
    </message>
    <message id="valdix-description-unknown-key">
        <source>the key %1 is not known</source>
        <translation>ключ %1 неизвестен</translation>
    </message>
    <message id="valdix-description-volume">
        <source>the run description gives SampleVolume %1 ul, the file %2 ul</source>
        <translation>в описании анализа SampleVolume %1 мкл, в файле %2 мкл</translation>
    </message>
    <message id="valdix-description-volume-value">
        <source>must be a whole number of ul</source>
        <translation>должно быть целым числом мкл</translation>
    </message>
    <message id="valdix-description-wavelength">
        <source>the run description gives Wavelength %1 nm, the file %2 nm</source>
        <translation>в описании анализа Wavelength %1 нм, в файле %2 нм</translation>
    </message>
    <message id="valdix-description-wavelength-none">
        <source>the run description gives Wavelength %1 nm, the file none</source>
        <translation>в описании анализа Wavelength %1 нм, в файле длины волны нет</translation>
    </message>
    <message id="valdix-description-wavelength-value">
        <source>must be a whole number of nm above 0</source>
        <translation>должно быть целым числом нм больше 0</translation>
    </message>
    <message id="valdix-export-cannot-write">
        <source>cannot write %1: %2</source>
        <translation>не удаётся записать %1: %2</translation>
    </message>
    <message id="valdix-export-no-name">
        <source>cannot export %1: no file name to write</source>
        <translation>не удаётся экспортировать %1: нет имени файла для записи</translation>
    </message>
    <message id="valdix-export-no-signal">
        <source>cannot export %1: it holds no signal at %2 nm</source>
        <translation>не удаётся экспортировать %1: в нём нет сигнала на %2 нм</translation>
    </message>
    <message id="valdix-export-not-loaded">
        <source>cannot export %1: it did not load (status %2)</source>
        <translation>не удаётся экспортировать %1: файл не загружен (состояние %2)</translation>
    </message>
    <message id="valdix-export-onto-itself">
        <source>cannot export %1 onto itself</source>
        <translation>не удаётся экспортировать %1 поверх него самого</translation>
    </message>
    <message id="valdix-fit-annex">
        <source> (annex)</source>
        <translation> (прил.)</translation>
    </message>
    <message id="valdix-fit-more">
        <source>%1 and %2 more</source>
        <translation>%1 и ещё %2</translation>
    </message>
    <message id="valdix-netcdf-4">
        <source>netCDF-4 files are not supported; export as netCDF classic</source>
        <translation>файлы netCDF-4 не поддерживаются; экспортируйте в формате netCDF classic</translation>
    </message>
    <message id="valdix-netcdf-5">
        <source>64-bit data netCDF files (CDF-5) are not supported; export as netCDF classic</source>
        <translation>файлы netCDF с 64-битными данными (CDF-5) не поддерживаются; экспортируйте в формате netCDF classic</translation>
    </message>
    <message id="valdix-netcdf-a-dimension">
        <source>a dimension</source>
        <translation>измерение</translation>
    </message>
    <message id="valdix-netcdf-a-variable">
        <source>a variable</source>
        <translation>переменная</translation>
    </message>
    <message id="valdix-netcdf-attribute">
        <source>attribute %1</source>
        <translation>атрибут %1</translation>
    </message>
    <message id="valdix-netcdf-bad">
        <source>%1 (header byte %2)</source>
        <translation>%1 (байт заголовка %2)</translation>
    </message>
    <message id="valdix-netcdf-claims-more">
        <source>%1 claims more values than the file holds</source>
        <translation>%1: значений заявлено больше, чем есть в файле</translation>
    </message>
    <message id="valdix-netcdf-cut">
        <source>the file ends inside %1 (at byte %2 of %3)</source>
        <translation>файл обрывается внутри элемента: %1 (на байте %2 из %3)</translation>
    </message>
    <message id="valdix-netcdf-dimensions">
        <source>the dimensions</source>
        <translation>список измерений</translation>
    </message>
    <message id="valdix-netcdf-ends-past">
        <source>the values of variable %1 end at byte %2, past the end of the file (%3 bytes)</source>
        <translation>значения переменной %1 заканчиваются на байте %2, за концом файла (%3 байт)</translation>
    </message>
    <message id="valdix-netcdf-fewer-records">
        <source>the file holds fewer records than its header claims (%1)</source>
        <translation>в файле меньше записей, чем указано в его заголовке (%1)</translation>
    </message>
    <message id="valdix-netcdf-globals">
        <source>the global attributes</source>
        <translation>глобальные атрибуты</translation>
    </message>
    <message id="valdix-netcdf-inside-header">
        <source>%1 starts inside the header</source>
        <translation>%1 начинается внутри заголовка</translation>
    </message>
    <message id="valdix-netcdf-no-dimension">
        <source>%1 names the dimension %2 of %3</source>
        <translation>%1 ссылается на измерение %2 из %3</translation>
    </message>
    <message id="valdix-netcdf-record-count">
        <source>the record count</source>
        <translation>число записей</translation>
    </message>
    <message id="valdix-netcdf-record-inside">
        <source>%1 has the record dimension inside</source>
        <translation>%1: измерение записей стоит не первым</translation>
    </message>
    <message id="valdix-netcdf-second-record">
        <source>a second record dimension %1</source>
        <translation>второе измерение записей %1</translation>
    </message>
    <message id="valdix-netcdf-starts-past">
        <source>%1 starts at byte %2, past the end of the file (%3 bytes)</source>
        <translation>%1 начинается на байте %2, за концом файла (%3 байт)</translation>
    </message>
    <message id="valdix-netcdf-too-many">
        <source>%1 claim %2 entries, more than the file holds</source>
        <translation>%1: заявлено %2 элементов, больше, чем вмещает файл</translation>
    </message>
    <message id="valdix-netcdf-unknown-type">
        <source>%1 has the unknown type %2</source>
        <translation>%1 имеет неизвестный тип %2</translation>
    </message>
    <message id="valdix-netcdf-variable">
        <source>variable %1</source>
        <translation>переменная %1</translation>
    </message>
    <message id="valdix-netcdf-variable-attributes">
        <source>the attributes of a variable</source>
        <translation>атрибуты переменной</translation>
    </message>
    <message id="valdix-netcdf-variables">
        <source>the variables</source>
        <translation>список переменных</translation>
    </message>
    <message id="valdix-netcdf-version">
        <source>the netCDF version byte is %1, not 1 or 2</source>
        <translation>байт версии netCDF равен %1, а не 1 или 2</translation>
    </message>
    <message id="valdix-netcdf-wrong-tag">
        <source>a wrong tag for %1</source>
        <translation>неверная метка: %1</translation>
    </message>
    <message id="valdix-password-no-console">
        <source>There is no console to ask for the password; give it with --password-stdin</source>
        <translation>Нет консоли, чтобы запросить пароль; передайте его через --password-stdin</translation>
    </message>
    <message id="valdix-password-no-terminal">
        <source>There is no terminal to ask for the password; give it with --password-stdin</source>
        <translation>Нет терминала, чтобы запросить пароль; передайте его через --password-stdin</translation>
    </message>
    <message id="valdix-password-too-long">
        <source>The password is longer than 1023 bytes</source>
        <translation>Пароль длиннее 1023 байт</translation>
    </message>
    <message id="valdix-report-cannot-save">
        <source>Cannot save %1: %2</source>
        <translation>Не удаётся сохранить %1: %2</translation>
    </message>
    <message id="valdix-report-invalid-name">
        <source>the file name is not valid</source>
        <translation>недопустимое имя файла</translation>
    </message>
    <message id="valdix-report-no-file-name">
        <source>No file name was given for the report</source>
        <translation>Не задано имя файла для протокола</translation>
    </message>
    <message id="valdix-report-no-page">
        <source>The report has no page to show</source>
        <translation>В протоколе нет страниц для показа</translation>
    </message>
    <message id="valdix-run-no-description">
        <source>the first chromatogram used has no complete run description (operator, eluents, column number)</source>
        <translation>у первой использованной хроматограммы нет полного описания анализа (оператор, элюенты, номер колонки)</translation>
    </message>
    <message id="valdix-save-block-device">
        <source>a block device</source>
        <translation>блочное устройство</translation>
    </message>
    <message id="valdix-save-cannot-create">
        <source>cannot create a file in its folder (%1)</source>
        <translation>не удаётся создать файл в его папке (%1)</translation>
    </message>
    <message id="valdix-save-character-device">
        <source>a character device</source>
        <translation>символьное устройство</translation>
    </message>
    <message id="valdix-save-folder">
        <source>a folder</source>
        <translation>папка</translation>
    </message>
    <message id="valdix-save-foreign-link">
        <source>the link belongs to another user of a shared folder and is not followed</source>
        <translation>ссылка принадлежит другому пользователю общей папки, переход по ней не выполняется</translation>
    </message>
    <message id="valdix-save-it">
        <source>it</source>
        <translation>указанный путь</translation>
    </message>
    <message id="valdix-save-link-target">
        <source>%1 (where the link leads)</source>
        <translation>%1 (куда ведёт ссылка)</translation>
    </message>
    <message id="valdix-save-no-folder">
        <source>the folder does not exist</source>
        <translation>папка не существует</translation>
    </message>
    <message id="valdix-save-no-name">
        <source>no file name</source>
        <translation>нет имени файла</translation>
    </message>
    <message id="valdix-save-not-regular">
        <source>%1 is %2, not a regular file; it is left as it is</source>
        <translation>%1 — это %2, а не обычный файл; он оставлен без изменений</translation>
    </message>
    <message id="valdix-save-other-kind">
        <source>of a kind that is not a file</source>
        <translation>объект, не являющийся файлом</translation>
    </message>
    <message id="valdix-save-pipe">
        <source>a pipe (FIFO)</source>
        <translation>канал (FIFO)</translation>
    </message>
    <message id="valdix-save-read-only">
        <source>%1 is a read-only file; it is left as it is</source>
        <translation>%1 — файл только для чтения; он оставлен без изменений</translation>
    </message>
    <message id="valdix-save-socket">
        <source>a socket</source>
        <translation>сокет</translation>
    </message>
    <message id="valdix-save-write-failed">
        <source>writing the file failed</source>
        <translation>не удалось записать файл</translation>
    </message>
    <message id="valdix-settings-annex">
        <source>%1 must be auto, always or never, not &apos;%2&apos;</source>
        <translation>%1 должно быть auto, always или never, а не «%2»</translation>
    </message>
    <message id="valdix-settings-choice">
        <source>%1 must be %2, not %3</source>
        <translation>%1 должно быть %2, а не %3</translation>
    </message>
    <message id="valdix-settings-in">
        <source>in &apos;%1&apos;</source>
        <translation>в «%1»</translation>
    </message>
    <message id="valdix-settings-language">
        <source>%1 must be en, ru or de, not &apos;%2&apos;</source>
        <translation>%1 должно быть en, ru или de, а не «%2»</translation>
    </message>
    <message id="valdix-settings-not-float">
        <source>&apos;%1&apos; is not a valid floating point value</source>
        <translation>«%1» не является допустимым числом с плавающей точкой</translation>
    </message>
    <message id="valdix-settings-or">
        <source> or </source>
        <translation> или </translation>
    </message>
    <message id="valdix-settings-path-in">
        <source>%1 in &apos;%2&apos;</source>
        <translation>%1 в «%2»</translation>
    </message>
    <message id="valdix-sst-area-undetermined">
        <source>the area of an injection is not determined</source>
        <translation>площадь пика одного из вводов не определена</translation>
    </message>
    <message id="valdix-sst-blank-detector">
        <source>The detector record %1 cannot be the blank run of the system suitability: the blank is a chromatogram run without the sample.</source>
        <translation>Запись детектора %1 не может быть холостой пробой для пригодности хроматографической системы: холостая проба — это хроматограмма анализа без образца.</translation>
    </message>
    <message id="valdix-sst-blank-no-signal">
        <source>the blank run has no usable signal</source>
        <translation>в холостой пробе нет пригодного сигнала</translation>
    </message>
    <message id="valdix-sst-blank-peaks">
        <source>the marked blank %1 has the selected peaks: it is not used as the blank and counts as an injection, as on the designed pages</source>
        <translation>в отмеченной холостой пробе %1 есть выбранные пики: она не используется как холостая проба и учитывается как ввод, как и на штатных страницах протокола</translation>
    </message>
    <message id="valdix-sst-blank-short">
        <source>the blank run does not cover the window of %1 at the peak</source>
        <translation>холостая проба не охватывает окно %1 на месте пика</translation>
    </message>
    <message id="valdix-sst-blank-unread">
        <source>the blank run could not be read, or has no channel at the configured wavelength</source>
        <translation>холостую пробу не удалось прочитать, или в ней нет канала с заданной длиной волны</translation>
    </message>
    <message id="valdix-sst-h-zero">
        <source>h is 0: the window of %1 holds no noise</source>
        <translation>h равно 0: в окне %1 нет шума</translation>
    </message>
    <message id="valdix-sst-no-b">
        <source>no B (Suitability/B) is set</source>
        <translation>B (Suitability/B) не задано</translation>
    </message>
    <message id="valdix-sst-no-half-width">
        <source>no width at half height</source>
        <translation>нет ширины на половине высоты</translation>
    </message>
    <message id="valdix-sst-no-half-width-window">
        <source>no W1/2 to size the noise window</source>
        <translation>нет W1/2, чтобы задать окно для шума</translation>
    </message>
    <message id="valdix-sst-no-height">
        <source>no height above the baseline</source>
        <translation>нет высоты над базовой линией</translation>
    </message>
    <message id="valdix-sst-no-injection">
        <source>no injection with all selected peaks measured</source>
        <translation>нет ни одного ввода, в котором измерены все выбранные пики</translation>
    </message>
    <message id="valdix-sst-no-leading-edge">
        <source>no leading edge at 5 % of the height</source>
        <translation>нет переднего фронта на 5 % высоты</translation>
    </message>
    <message id="valdix-sst-no-signal">
        <source>no signal</source>
        <translation>нет сигнала</translation>
    </message>
    <message id="valdix-sst-no-sn">
        <source>no S/N</source>
        <translation>нет S/N</translation>
    </message>
    <message id="valdix-sst-no-stretch">
        <source>no peak-free stretch of %1 in the chromatogram and no blank run</source>
        <translation>нет свободного от пиков участка %1 в хроматограмме и нет холостой пробы</translation>
    </message>
    <message id="valdix-sst-one-injection">
        <source>one injection: no RSD</source>
        <translation>один ввод: ОСКО не вычисляется</translation>
    </message>
    <message id="valdix-sst-one-peak">
        <source>one selected peak: no resolution</source>
        <translation>выбран один пик: разрешение не вычисляется</translation>
    </message>
    <message id="valdix-sst-peak-outside">
        <source>peak outside the signal</source>
        <translation>пик вне сигнала</translation>
    </message>
    <message id="valdix-sst-rsdmax-count">
        <source>RSDmax is defined for 3 to 6 injections; this run has %1</source>
        <translation>RSDmax определено для 3–6 вводов; в этом расчёте их %1</translation>
    </message>
    <message id="valdix-sst-time-undetermined">
        <source>the retention time of an injection is not determined</source>
        <translation>время удерживания одного из вводов не определено</translation>
    </message>
    <message id="valdix-sst-verdict-failed">
        <source>failed</source>
        <translation>не соответствует</translation>
    </message>
    <message id="valdix-sst-verdict-not-all-judged">
        <source>not all judged</source>
        <translation>оценено не всё</translation>
    </message>
    <message id="valdix-sst-verdict-not-judged">
        <source>not judged</source>
        <translation>не оценивается</translation>
    </message>
    <message id="valdix-sst-verdict-passed">
        <source>passed</source>
        <translation>соответствует</translation>
    </message>
    <message id="valdix-cli-verify-recorded-as">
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
    <message id="valdix-cli-output-not-written">
        <source>valdix-cli: the results could not be written to the standard output</source>
        <translation>valdix-cli: результаты не удалось записать в стандартный вывод</translation>
    </message>
    <message id="valdix-sign-anchors-empty">
        <source>The trust anchors file %1 holds no PEM certificate</source>
        <translation>Файл доверенных корневых сертификатов %1 не содержит ни одного сертификата PEM</translation>
    </message>
    <message id="valdix-sign-anchors-unreadable">
        <source>The trust anchors file %1 cannot be read</source>
        <translation>Не удаётся прочитать файл доверенных корневых сертификатов %1</translation>
    </message>
    <message id="valdix-sign-approval-first">
        <source>An approval needs a &quot;performed&quot; signature before it</source>
        <translation>Утверждению должна предшествовать подпись «Выполнил(а)» (performed)</translation>
    </message>
    <message id="valdix-sign-approval-needs-performed">
        <source>an approval needs a &quot;performed&quot; signature before it</source>
        <translation>утверждению должна предшествовать подпись «Выполнил(а)» (performed)</translation>
    </message>
    <message id="valdix-sign-approver-is-performer">
        <source>the approver must not be the performer: %1 signed as performer (SeparateApprover in [Signatures])</source>
        <translation>утверждающий не может быть исполнителем: %1 подписал(а) как исполнитель (SeparateApprover в [Signatures])</translation>
    </message>
    <message id="valdix-sign-approver-performed">
        <source>The approver must not be the performer: %1 signed as performer (SeparateApprover in [Signatures])</source>
        <translation>Утверждающий не может быть исполнителем: %1 подписал(а) как исполнитель (SeparateApprover в [Signatures])</translation>
    </message>
    <message id="valdix-sign-attributes-not-made">
        <source>The signature&apos;s attributes cannot be made: %1</source>
        <translation>Не удаётся сформировать атрибуты подписи: %1</translation>
    </message>
    <message id="valdix-sign-bytes-after">
        <source>bytes follow the last signature that no signature covers: the file was changed after it was signed</source>
        <translation>за последней подписью следуют байты, не охваченные ни одной подписью: файл изменён после подписания</translation>
    </message>
    <message id="valdix-sign-bytes-differ">
        <source>the signed bytes do not match the signature</source>
        <translation>подписанные байты не соответствуют подписи</translation>
    </message>
    <message id="valdix-sign-cannot-sign">
        <source>The report cannot be signed: %1</source>
        <translation>Протокол нельзя подписать: %1</translation>
    </message>
    <message id="valdix-sign-chain-unchecked">
        <source>the chain cannot be checked: %1</source>
        <translation>цепочку сертификатов не удаётся проверить: %1</translation>
    </message>
    <message id="valdix-sign-earlier-revision">
        <source>an earlier revision: %1</source>
        <translation>более ранняя редакция файла: %1</translation>
    </message>
    <message id="valdix-sign-expired">
        <source>The certificate of %1 expired on %2</source>
        <translation>Срок действия сертификата %1 истёк %2</translation>
    </message>
    <message id="valdix-sign-gap-not-contents">
        <source>the bytes it leaves out are more than its /Contents</source>
        <translation>исключённые из подписи байты не ограничиваются её /Contents</translation>
    </message>
    <message id="valdix-sign-line-off-pages">
        <source>a signature line is off the pages</source>
        <translation>строка подписи выходит за пределы страниц</translation>
    </message>
    <message id="valdix-sign-meaning-unknown">
        <source>its meaning &quot;%1&quot; is none of Valdix&apos;s</source>
        <translation>её значение «%1» не относится к значениям Valdix</translation>
    </message>
    <message id="valdix-sign-no-anchors">
        <source>No trust anchors are configured: name a PEM file of the laboratory&apos;s CA certificates as TrustAnchors in the section [Signatures] of the settings</source>
        <translation>Доверенные корневые сертификаты не настроены: укажите файл PEM с сертификатами удостоверяющего центра лаборатории в параметре TrustAnchors раздела [Signatures] настроек</translation>
    </message>
    <message id="valdix-sign-no-anchors-given">
        <source>no trust anchors given</source>
        <translation>доверенные корневые сертификаты не заданы</translation>
    </message>
    <message id="valdix-sign-no-cms">
        <source>its /Contents hold no CMS signature</source>
        <translation>её /Contents не содержит подписи CMS</translation>
    </message>
    <message id="valdix-sign-no-key">
        <source>The certificate file holds no private key with its certificate</source>
        <translation>Файл сертификата не содержит закрытого ключа к сертификату</translation>
    </message>
    <message id="valdix-sign-no-key-usage">
        <source>The certificate of %1 lacks the digitalSignature and nonRepudiation key usages: it is not issued for signing</source>
        <translation>У сертификата %1 нет назначений ключа digitalSignature и nonRepudiation: он выпущен не для подписи</translation>
    </message>
    <message id="valdix-sign-no-page">
        <source>the PDF has no page</source>
        <translation>в PDF нет ни одной страницы</translation>
    </message>
    <message id="valdix-sign-no-signer-certificate">
        <source>the CMS does not carry the signer&apos;s certificate</source>
        <translation>CMS не содержит сертификата подписавшего</translation>
    </message>
    <message id="valdix-sign-no-signing-certificate">
        <source>the signature does not name its certificate (signing-certificate-v2)</source>
        <translation>подпись не указывает свой сертификат (signing-certificate-v2)</translation>
    </message>
    <message id="valdix-sign-no-signing-time">
        <source>the signature has no signing time</source>
        <translation>в подписи нет времени подписания</translation>
    </message>
    <message id="valdix-sign-no-startxref">
        <source>the PDF has no startxref</source>
        <translation>в PDF нет startxref</translation>
    </message>
    <message id="valdix-sign-not-chained">
        <source>The certificate of %1 does not chain to the trust anchors in %2: %3</source>
        <translation>Цепочка сертификата %1 не ведёт к доверенным корневым сертификатам из %2: %3</translation>
    </message>
    <message id="valdix-sign-not-made">
        <source>The signature cannot be made: %1</source>
        <translation>Не удаётся создать подпись: %1</translation>
    </message>
    <message id="valdix-sign-not-one-signer">
        <source>the CMS does not hold exactly one signer</source>
        <translation>число подписавших в CMS не равно одному</translation>
    </message>
    <message id="valdix-sign-not-pdf">
        <source>the file is not a PDF</source>
        <translation>файл не является PDF</translation>
    </message>
    <message id="valdix-sign-not-pkcs12">
        <source>The certificate file is not a PKCS#12 file (.p12 or .pfx)</source>
        <translation>Файл сертификата не является файлом PKCS#12 (.p12 или .pfx)</translation>
    </message>
    <message id="valdix-sign-not-trusted">
        <source>not trusted: %1</source>
        <translation>недоверенный: %1</translation>
    </message>
    <message id="valdix-sign-not-yet-valid">
        <source>The certificate of %1 is not valid before %2</source>
        <translation>Сертификат %1 действует только с %2</translation>
    </message>
    <message id="valdix-sign-object-unnumbered">
        <source>an object of the update has no number</source>
        <translation>у объекта добавляемой редакции нет номера</translation>
    </message>
    <message id="valdix-sign-only-pdf">
        <source>Only a PDF report can be signed; an HTML or RTF report is tied to the record by its history entry, which holds its SHA-256</source>
        <translation>Подписать можно только протокол PDF; протокол HTML или RTF связан с электронной записью через свою запись в журнале, где хранится его SHA-256</translation>
    </message>
    <message id="valdix-sign-pdf-unreadable">
        <source>the PDF structure cannot be read: %1</source>
        <translation>структуру PDF не удаётся прочитать: %1</translation>
    </message>
    <message id="valdix-sign-placeholders">
        <source>the signature&apos;s placeholders were not written as expected</source>
        <translation>заполнители подписи записаны не так, как ожидалось</translation>
    </message>
    <message id="valdix-sign-range-misshaped">
        <source>its /ByteRange does not describe the file</source>
        <translation>её /ByteRange не описывает файл</translation>
    </message>
    <message id="valdix-sign-revision-uncovered">
        <source>it does not cover its revision up to its end</source>
        <translation>она не охватывает свою редакцию файла до конца</translation>
    </message>
    <message id="valdix-sign-signature-number">
        <source>signature %1</source>
        <translation>подпись %1</translation>
    </message>
    <message id="valdix-sign-signature-of">
        <source>signature %1 (%2)</source>
        <translation>подпись %1 (%2)</translation>
    </message>
    <message id="valdix-sign-signature-removed">
        <source>a signature of an earlier revision was removed from the file</source>
        <translation>подпись более ранней редакции удалена из файла</translation>
    </message>
    <message id="valdix-sign-time-out-of-range">
        <source>the signing time is out of range</source>
        <translation>время подписания вне допустимого диапазона</translation>
    </message>
    <message id="valdix-sign-too-large">
        <source>The signature (%1 bytes with its certificates) does not fit the room of %2 bytes</source>
        <translation>Подпись (%1 байт вместе с сертификатами) не помещается в отведённые %2 байт</translation>
    </message>
    <message id="valdix-sign-trusted">
        <source>trusted</source>
        <translation>доверенный</translation>
    </message>
    <message id="valdix-sign-unknown-reason">
        <source>unknown reason</source>
        <translation>неизвестная причина</translation>
    </message>
    <message id="valdix-sign-unreadable-date">
        <source>an unreadable date</source>
        <translation>нечитаемая дата</translation>
    </message>
    <message id="valdix-sign-wrong-password">
        <source>The password does not open the certificate file</source>
        <translation>Пароль не подходит к файлу сертификата</translation>
    </message>
    <message id="valdix-sign-approved-by">
        <source>Approved by</source>
        <translation>Утвердил(а)</translation>
    </message>
    <message id="valdix-sign-performed-by">
        <source>Performed by</source>
        <translation>Выполнил(а)</translation>
    </message>
    <message id="valdix-sign-reviewed-by">
        <source>Reviewed by</source>
        <translation>Проверил(а)</translation>
    </message>
</context>
</TS>
