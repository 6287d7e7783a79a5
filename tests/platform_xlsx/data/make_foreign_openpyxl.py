# Writes foreign_openpyxl.xlsx, the workbook "made by another program" that
# the reader tests open beside the LibreOffice one. Run once with Debian's
# python3-openpyxl (3.0.9):  /usr/bin/python3 make_foreign_openpyxl.py
import datetime
import openpyxl
from openpyxl.styles import Font, Border, Side

wb = openpyxl.Workbook()
ws = wb.active
ws.title = "Bảng lương"
thin = Side(style="thin")
ws["A1"] = "BẢNG LƯƠNG THÁNG 3/2017"
ws["A1"].font = Font(bold=True)
ws.merge_cells("A1:D1")
rows = [
    ("NV00001", "Nguyễn Văn Hùng", datetime.date(2017, 3, 1), 12500000, 0.5, True),
    ("NV00002", "Trần Thị <Phương> & \"Lan\"", datetime.datetime(2017, 3, 2, 13, 45, 30), -1500, 1234.5678, False),
    ("00123", "  khoảng trắng  ", datetime.date(1900, 1, 15), 9007199254740993, 1e-7, None),
]
for r, values in enumerate(rows, start=2):
    for c, v in enumerate(values, start=1):
        if v is None:
            continue
        cell = ws.cell(row=r, column=c, value=v)
        cell.border = Border(left=thin, right=thin, top=thin, bottom=thin)
    ws.cell(row=r, column=3).number_format = "dd/mm/yyyy" if r != 3 else "dd/mm/yyyy hh:mm:ss"
    ws.cell(row=r, column=4).number_format = "#,###"
ws["D5"] = "=SUM(D2:D3)"
ws["B6"] = "dòng 1\ndòng 2"
other = wb.create_sheet("Khác")
other["A1"] = 42
wb.active = 0
wb.save("foreign_openpyxl.xlsx")
