-- Recursion with several arguments and two-dimensional indexing: a recursive
-- four-way flood fill of a 240 x 240 grid with scattered walls, over four
-- fresh grids (programs/floodfill.script).
local grid = {}

local function fill(x, y, w, h)
  if x < 0 or y < 0 or x >= w or y >= h then return 0 end
  if grid[y * w + x] ~= 0 then return 0 end
  grid[y * w + x] = 1
  return 1 + fill(x + 1, y, w, h) + fill(x - 1, y, w, h) + fill(x, y + 1, w, h) + fill(x, y - 1, w, h)
end

local start = os.clock()
local w, h, total = 240, 240, 0
for round = 0, 3 do
  for y = 0, h - 1 do
    for x = 0, w - 1 do
      if (x * 7 + y * 13 + round) % 11 == 0 then grid[y * w + x] = 2
      else grid[y * w + x] = 0 end
    end
  end
  total = total + fill(w // 2, h // 2, w, h)
end
local elapsed = os.clock() - start
assert(total == 209455, total)
print(string.format("%.3f", elapsed * 1000))
