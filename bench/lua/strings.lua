-- String building and comparison (programs/strings.script): 4,000 names
-- sorted by insertion, every tenth joined; the length of the joined text.
local start = os.clock()
local n = 4000
local names = {}
for i = 0, n - 1 do
  local name = "item"
  name = name .. (i * 7919) % 1000
  name = name .. "-"
  name = name .. i % 7
  names[i] = name
end
for i = 1, n - 1 do
  local key = names[i]
  local j = i - 1
  while j >= 0 and names[j] > key do
    names[j + 1] = names[j]
    j = j - 1
  end
  names[j + 1] = key
end
local bad, joined = 0, ""
for i = 0, n - 1 do
  if i > 0 and names[i - 1] > names[i] then bad = bad + 1 end
  if i % 10 == 0 then joined = joined .. names[i] .. "," end
end
local result = bad == 0 and #joined or 0
local elapsed = os.clock() - start
assert(result == 3956, result)
print(string.format("%.3f", elapsed * 1000))
