# Turns the trial lines "TAG SEED CORRECT FALSE CER" of run.sh into tables:
# continuous.csv, pings.csv, shifts.csv (for the plot) and summary.md.
# Variables: out (directory), noiseHours (hours of pure noise simulated),
# pingLengths (the ping lengths, in order, separated by spaces).
function frac(c, r) { return r > 0 ? c / r : 0 }
# SNR where the fraction first reaches 0.5, linearly interpolated.
function half(key,    s, prev, f, fp) {
  prev = ""
  for (s = 0; s <= 20; s++) {
    if (!((key, s) in shiftRef)) continue
    f = frac(shiftCorrect[key, s], shiftRef[key, s])
    if (f >= 0.5) {
      if (prev == "") return sprintf("<= %d", s)
      fp = frac(shiftCorrect[key, prev], shiftRef[key, prev])
      return sprintf("%.1f", prev + (0.5 - fp) / (f - fp) * (s - prev))
    }
    prev = s
  }
  return "not reached"
}
{ tag[NR] = $1; seed[NR] = $2; correct[NR] = $3; wrong[NR] = $4; cer[NR] = $5 }
$1 == "ref" { ref[$2] = $3 }
END {
  # Every trial sends the same signal; its leads differ by less than one frame.
  # The frames it can deliver are what the best noise-free decode delivered:
  # a noise-free run that acquires the element timing at a wrong phase
  # delivers nothing and is no measure of what was sent.
  refMax = 0
  for (s in ref) if (ref[s] > refMax) refMax = ref[s]
  for (i = 1; i <= NR; i++) {
    split(tag[i], f, ":")
    r = refMax
    if (f[1] == "snr") {
      s = f[2]; snrN[s]++; snrC[s] += correct[i]; snrR[s] += r; snrCer[s] += cer[i]; snrFalse[s] += wrong[i]
      if (f[2] >= 0) { shiftCorrect["0", s] += correct[i]; shiftRef["0", s] += r }
    } else if (f[1] == "ping") {
      key = f[2] ":" f[3]; pingN[key]++; pingOk[key] += (correct[i] > 0)
    } else if (f[1] == "hz" || f[1] == "ppm") {
      key = f[1] f[2]; shiftCorrect[key, f[3]] += correct[i]; shiftRef[key, f[3]] += r
    } else if (f[1] == "noise") {
      noiseFrames += correct[i] + wrong[i]
    }
  }
  md = out "/summary.md"
  csv = out "/continuous.csv"
  print "snr_db,fraction_validated,cer,false_frames_per_trial,trials" > csv
  print "| SNR (dB in 2500 Hz) | frames validated | CER | false frames per trial |" > md
  print "|---:|---:|---:|---:|" > md
  for (s = -10; s <= 20; s++) {
    if (!(s in snrN)) continue
    printf "%d,%.4f,%.4f,%.3f,%d\n", s, frac(snrC[s], snrR[s]), snrCer[s] / snrN[s], snrFalse[s] / snrN[s], snrN[s] > csv
    printf "| %+d | %.3f | %.3f | %.2f |\n", s, frac(snrC[s], snrR[s]), snrCer[s] / snrN[s], snrFalse[s] / snrN[s] > md
  }
  n = split(pingLengths, sorted, " ")
  csv = out "/pings.csv"
  print "length_s,success_0db,success_10db,success_20db" > csv
  print "\n| ping length (s) | peak 0 dB | peak +10 dB | peak +20 dB |" > md
  print "|---:|---:|---:|---:|" > md
  for (k = 1; k <= n; k++) {
    L = sorted[k]
    printf "%s,%.3f,%.3f,%.3f\n", L, pingOk["0:" L] / pingN["0:" L], pingOk["10:" L] / pingN["10:" L], pingOk["20:" L] / pingN["20:" L] > csv
    printf "| %s | %.2f | %.2f | %.2f |\n", L, pingOk["0:" L] / pingN["0:" L], pingOk["10:" L] / pingN["10:" L], pingOk["20:" L] / pingN["20:" L] > md
  }
  csv = out "/shifts.csv"
  print "condition,half_point_snr_db" > csv
  print "\n| channel | SNR for half the frames (dB) |" > md
  print "|---|---:|" > md
  printf "none,%s\n", half("0") > csv
  printf "| no offset, no clock error | %s |\n", half("0") > md
  for (h = 10; h <= 50; h += 10) { printf "offset %d Hz,%s\n", h, half("hz" h) > csv; printf "| offset %d Hz | %s |\n", h, half("hz" h) > md }
  for (p = 100; p <= 500; p += 100) { printf "clock %d ppm,%s\n", p, half("ppm" p) > csv; printf "| clock +%d ppm | %s |\n", p, half("ppm" p) > md }
  printf "\nFalse frames from pure noise: %d in %g h, that is %.1f per hour.\n", noiseFrames, noiseHours, noiseFrames / noiseHours > md
}
