-- A double-precision while loop whose body is a block: the iteration counts
-- of a 320 x 240 view of the Mandelbrot set (programs/mandelbrot.script).
local start = os.clock()
local w, h, count = 320, 240, 0
for y = 0, h - 1 do
  for x = 0, w - 1 do
    local cr = x * 3.0 / w - 2.0
    local ci = y * 2.0 / h - 1.0
    local zr, zi, n = 0.0, 0.0, 0
    while n < 200 and zr * zr + zi * zi < 4.0 do
      local t = zr * zr - zi * zi + cr
      zi = 2.0 * zr * zi + ci
      zr = t
      n = n + 1
    end
    count = count + n
  end
end
local elapsed = os.clock() - start
assert(count == 4303455, count)
print(string.format("%.3f", elapsed * 1000))
