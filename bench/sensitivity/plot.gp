# Plot of the sensitivity benchmark; `dir` holds curves.csv, messages.csv and pings.csv.
set terminal pngcairo size 1500,480 font ",10"
set output dir."/sensitivity.png"
set datafile separator ","
set key bottom right
set grid
set multiplot layout 1,3
set title "Single frames (continuous signal, 80-character text)"
set xlabel "SNR (dB in 2500 Hz)"
set ylabel "fraction of frames validated"
set yrange [0:1.05]
plot dir."/curves.csv" using 1:2 skip 1 with linespoints lc 1 pt 7 title "standard, static", \
     "" using 1:3 skip 1 with linespoints lc 2 pt 7 title "enhanced, static", \
     "" using 1:4 skip 1 with linespoints lc 1 pt 4 dt 2 title "standard, 1 Hz", \
     "" using 1:5 skip 1 with linespoints lc 2 pt 4 dt 2 title "enhanced, 1 Hz", \
     "" using 1:6 skip 1 with linespoints lc 1 pt 6 dt 3 title "standard, 5 Hz", \
     "" using 1:7 skip 1 with linespoints lc 2 pt 6 dt 3 title "enhanced, 5 Hz"
set title "Whole message: all 4 frames right within 20 s"
set ylabel "fraction of trials"
plot dir."/messages.csv" using 1:2 skip 1 with linespoints lc 1 pt 7 title "standard, static", \
     "" using 1:3 skip 1 with linespoints lc 2 pt 7 title "enhanced, static", \
     "" using 1:4 skip 1 with linespoints lc 1 pt 4 dt 2 title "standard, 1 Hz", \
     "" using 1:5 skip 1 with linespoints lc 2 pt 4 dt 2 title "enhanced, 1 Hz", \
     "" using 1:6 skip 1 with linespoints lc 1 pt 6 dt 3 title "standard, 5 Hz", \
     "" using 1:7 skip 1 with linespoints lc 2 pt 6 dt 3 title "enhanced, 5 Hz"
set title "Single pings: at least one right frame"
set xlabel "ping length (s)"
set ylabel "fraction of pings"
set logscale x
set key top left
plot dir."/pings.csv" using 1:2 skip 1 with linespoints lc 1 pt 7 title "standard, 0 dB", \
     "" using 1:3 skip 1 with linespoints lc 2 pt 7 title "enhanced, 0 dB", \
     "" using 1:4 skip 1 with linespoints lc 1 pt 5 dt 2 title "standard, +10 dB", \
     "" using 1:5 skip 1 with linespoints lc 2 pt 5 dt 2 title "enhanced, +10 dB", \
     "" using 1:6 skip 1 with linespoints lc 1 pt 9 dt 3 title "standard, +20 dB", \
     "" using 1:7 skip 1 with linespoints lc 2 pt 9 dt 3 title "enhanced, +20 dB"
unset multiplot
