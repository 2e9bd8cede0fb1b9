# Sourced by the benches: `summary` reads a column of numbers and prints "M (LO-HI)", the
# median and the lowest and highest ("M" alone for one number, "-" for none).
summary() {
  { grep -E '^[0-9.]+$' || true; } | sort -g | awk '{v[NR] = $1} END {
    if (NR == 0) { print "-"; exit }
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    if (NR == 1) printf "%.1f", m; else printf "%.1f (%.1f-%.1f)", m, v[1], v[NR] }'
}
