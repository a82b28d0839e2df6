# Plot of the sensitivity benchmark; `dir` holds continuous.csv and pings.csv.
set terminal pngcairo size 1200,480 font ",10"
set output dir."/sensitivity.png"
set datafile separator ","
set key bottom right
set grid
set multiplot layout 1,2
set title "Continuous signal (20 trials a point)"
set xlabel "SNR (dB in 2500 Hz)"
set ylabel "fraction"
set yrange [0:1.3]
plot dir."/continuous.csv" using 1:2 skip 1 with linespoints title "frames validated", \
     "" using 1:3 skip 1 with linespoints title "character error rate"
set title "Single pings: at least one valid frame"
set xlabel "ping length (s)"
set ylabel "fraction of pings"
set logscale x
set key top left
plot dir."/pings.csv" using 1:2 skip 1 with linespoints title "peak 0 dB", \
     "" using 1:3 skip 1 with linespoints title "peak +10 dB", \
     "" using 1:4 skip 1 with linespoints title "peak +20 dB"
unset multiplot
